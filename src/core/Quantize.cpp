#include "Quantize.h"

#include <libimagequant.h>

#include <unordered_map>

namespace glyphary {

namespace {

std::uint32_t rgbKey(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16); }

// Few-colour images (most icons at these depths) map exactly, with no quantiser noise.
bool exactPalette(const RgbaImage& image, int maxColours, PalettedImage& out) {
    std::unordered_map<std::uint32_t, std::uint8_t> index;
    std::size_t n = static_cast<std::size_t>(image.width) * image.height;
    out.indices.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t* p = image.pixels.data() + i * 4;
        auto [it, inserted] = index.try_emplace(rgbKey(p), static_cast<std::uint8_t>(index.size()));
        if (inserted) {
            if (static_cast<int>(index.size()) > maxColours) return false;
            out.palette.push_back({p[2], p[1], p[0], 0});
        }
        out.indices[i] = it->second;
    }
    return true;
}

}  // namespace

PalettedImage quantizeColours(const RgbaImage& image, int maxColours) {
    PalettedImage out;
    if (image.empty()) return out;
    if (exactPalette(image, maxColours, out)) return out;
    out = {};

    std::vector<std::uint8_t> opaque(image.pixels);
    for (std::size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;

    liq_attr* attr = liq_attr_create();
    liq_set_max_colors(attr, maxColours);
    liq_set_speed(attr, 4);
    liq_image* liqImage = liq_image_create_rgba(attr, opaque.data(), image.width, image.height, 0);
    liq_result* result = nullptr;
    if (liqImage && liq_image_quantize(liqImage, attr, &result) == LIQ_OK) {
        liq_set_dithering_level(result, 0.5f);
        out.indices.resize(static_cast<std::size_t>(image.width) * image.height);
        liq_write_remapped_image(result, liqImage, out.indices.data(), out.indices.size());
        const liq_palette* palette = liq_get_palette(result);
        for (unsigned i = 0; i < palette->count; ++i)
            out.palette.push_back({palette->entries[i].b, palette->entries[i].g, palette->entries[i].r, 0});
        liq_result_destroy(result);
    } else {
        // The quantiser refuses only on exhausted memory; fall back to a grey ramp.
        out.indices.resize(static_cast<std::size_t>(image.width) * image.height);
        for (int i = 0; i < maxColours; ++i) {
            auto v = static_cast<std::uint8_t>(i * 255 / (maxColours - 1));
            out.palette.push_back({v, v, v, 0});
        }
        for (std::size_t i = 0; i < out.indices.size(); ++i) {
            const std::uint8_t* p = image.pixels.data() + i * 4;
            int luma = (p[0] * 299 + p[1] * 587 + p[2] * 114) / 1000;
            out.indices[i] = static_cast<std::uint8_t>(luma * (maxColours - 1) / 255);
        }
    }
    if (liqImage) liq_image_destroy(liqImage);
    liq_attr_destroy(attr);
    return out;
}

}  // namespace glyphary
