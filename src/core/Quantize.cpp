/*
 * Reduces an RGBA image to a palette plus one index byte per pixel. quantizeColours first tries
 * exactPalette, which keeps every colour when there are few enough. Otherwise it gives an opaque
 * copy to libimagequant, whose entry points are bound once through dlopen into a shared Quantiser.
 * If that library is missing or quantising fails, it maps grey levels onto an even grey ramp.
 */
#include "Quantize.h"

#include <dlfcn.h>
#include <libimagequant.h>

#include <mutex>
#include <unordered_map>

namespace glyphary {

namespace {

// The quantiser pulls in an OpenMP runtime whose start-up costs more than reading a whole
// folder of icons, so it is loaded on first use rather than with every program.
struct Quantiser {
    // Each pointer has the type of the libimagequant function of the same name, so calls through
    // it are checked against the header even though binding happens at run time.
    decltype(&liq_attr_create) attrCreate = nullptr;
    decltype(&liq_attr_destroy) attrDestroy = nullptr;
    decltype(&liq_set_max_colors) setMaxColors = nullptr;
    decltype(&liq_set_speed) setSpeed = nullptr;
    decltype(&liq_image_create_rgba) imageCreateRgba = nullptr;
    decltype(&liq_image_destroy) imageDestroy = nullptr;
    decltype(&liq_image_quantize) imageQuantize = nullptr;
    decltype(&liq_set_dithering_level) setDitheringLevel = nullptr;
    decltype(&liq_write_remapped_image) writeRemappedImage = nullptr;
    decltype(&liq_get_palette) getPalette = nullptr;
    decltype(&liq_result_destroy) resultDestroy = nullptr;
    bool loaded = false;
};

template <typename F>
bool bind(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

// std::call_once makes concurrent first calls bind the library once; the && chain stops at the
// first missing symbol and leaves loaded false.
const Quantiser& quantiser() {
    static Quantiser q;
    static std::once_flag once;
    std::call_once(once, [] {
        void* library = dlopen("libimagequant.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library) return;
        q.loaded = bind(library, "liq_attr_create", q.attrCreate) && bind(library, "liq_attr_destroy", q.attrDestroy) &&
                   bind(library, "liq_set_max_colors", q.setMaxColors) && bind(library, "liq_set_speed", q.setSpeed) &&
                   bind(library, "liq_image_create_rgba", q.imageCreateRgba) &&
                   bind(library, "liq_image_destroy", q.imageDestroy) &&
                   bind(library, "liq_image_quantize", q.imageQuantize) &&
                   bind(library, "liq_set_dithering_level", q.setDitheringLevel) &&
                   bind(library, "liq_write_remapped_image", q.writeRemappedImage) &&
                   bind(library, "liq_get_palette", q.getPalette) &&
                   bind(library, "liq_result_destroy", q.resultDestroy);
    });
    return q;
}

// Red goes in the low byte: (0x12, 0x34, 0x56) gives 0x563412. Alpha is left out, so pixels
// differing only in alpha share an index.
std::uint32_t rgbKey(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16); }

// Few-colour images (most icons at these depths) map exactly, with no quantiser noise.
bool exactPalette(const RgbaImage& image, int maxColours, PalettedImage& out) {
    std::unordered_map<std::uint32_t, std::uint8_t> index;
    std::size_t n = static_cast<std::size_t>(image.width) * image.height;
    out.indices.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t* p = image.pixels.data() + i * 4;
        // A new colour gets the map's size before insertion as its index, so indices follow first
        // appearance and match palette positions.
        auto [it, inserted] = index.try_emplace(rgbKey(p), static_cast<std::uint8_t>(index.size()));
        if (inserted) {
            // With maxColours 16, the 17th distinct colour ends the attempt, leaving palette and
            // indices partly filled.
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
    // Clears what the failed exact attempt left behind.
    out = {};

    std::vector<std::uint8_t> opaque(image.pixels);
    // Alpha bytes are set to 255 so the quantiser weighs colour alone.
    for (std::size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;

    const Quantiser& q = quantiser();
    liq_attr* attr = q.loaded ? q.attrCreate() : nullptr;
    liq_image* liqImage = nullptr;
    liq_result* result = nullptr;
    if (attr) {
        q.setMaxColors(attr, maxColours);
        q.setSpeed(attr, 4);
        liqImage = q.imageCreateRgba(attr, opaque.data(), image.width, image.height, 0);
    }
    if (liqImage && q.imageQuantize(liqImage, attr, &result) == LIQ_OK) {
        // Set before remapping, since the dithering level takes effect when the image is written
        // out.
        q.setDitheringLevel(result, 0.5f);
        out.indices.resize(static_cast<std::size_t>(image.width) * image.height);
        q.writeRemappedImage(result, liqImage, out.indices.data(), out.indices.size());
        const liq_palette* palette = q.getPalette(result);
        for (unsigned i = 0; i < palette->count; ++i)
            out.palette.push_back({palette->entries[i].b, palette->entries[i].g, palette->entries[i].r, 0});
        q.resultDestroy(result);
    } else {
        // Only a missing library or exhausted memory gets here: a grey ramp keeps the shapes.
        out.indices.resize(static_cast<std::size_t>(image.width) * image.height);
        for (int i = 0; i < maxColours; ++i) {
            auto v = static_cast<std::uint8_t>(i * 255 / (maxColours - 1));
            out.palette.push_back({v, v, v, 0});
        }
        for (std::size_t i = 0; i < out.indices.size(); ++i) {
            const std::uint8_t* p = image.pixels.data() + i * 4;
            // With 16 colours, luma 128 gives 128 * 15 / 255 = 7, the ramp entry 7 * 255 / 15 =
            // 119.
            out.indices[i] = static_cast<std::uint8_t>(Luma(p) * (maxColours - 1) / 255);
        }
    }
    // Image and attributes are released on both branches; the result only where quantising made
    // one.
    if (liqImage) q.imageDestroy(liqImage);
    if (attr) q.attrDestroy(attr);
    return out;
}

}  // namespace glyphary
