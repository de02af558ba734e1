#include "io/IconMake.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/EngineText.h"
#include "core/FileBytes.h"
#include "core/IcoReader.h"
#include "core/PathNames.h"
#include "core/PixelEngine.h"
#include "core/PngImage.h"
#include "core/Resample.h"
#include "core/Text.h"
#include "io/ContentKind.h"
#include "io/ISeeBitmap.h"
#include "io/ImageConvert.h"
#include "io/SvgImage.h"

namespace glyphary {

namespace {

// The largest image an icon directory can describe.
constexpr int kMaxIconSize = 256;

const float* linearTable() {
    static const auto table = [] {
        std::vector<float> t(256);
        for (int i = 0; i < 256; ++i) {
            const float c = i / 255.0f;
            t[i] = c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
        }
        return t;
    }();
    return table.data();
}

std::uint8_t toSrgb(float linear) {
    linear = std::clamp(linear, 0.0f, 1.0f);
    const float c = linear <= 0.0031308f ? linear * 12.92f : 1.055f * std::pow(linear, 1 / 2.4f) - 0.055f;
    return static_cast<std::uint8_t>(std::lround(c * 255));
}

// How much a reduction to `size` is sharpened: small icons are drawn crisper than a plain
// reduction leaves them, the smaller the more.
float sharpeningFor(int size) {
    if (size <= 16) return 0.5f;
    if (size <= 24) return 0.4f;
    if (size <= 32) return 0.3f;
    if (size <= 48) return 0.2f;
    return 0;
}

// Unsharp masking with a 3x3 binomial blur on premultiplied linear colour; alpha is kept, so
// outlines gain contrast without halos in the transparency.
void sharpen(RgbaImage& image, float amount) {
    const int w = image.width, h = image.height;
    const float* lin = linearTable();
    std::vector<float> colour(static_cast<std::size_t>(w) * h * 3);
    for (int i = 0; i < w * h; ++i) {
        const std::uint8_t* p = &image.pixels[static_cast<std::size_t>(i) * 4];
        const float a = p[3] / 255.0f;
        for (int c = 0; c < 3; ++c) colour[static_cast<std::size_t>(i) * 3 + c] = lin[p[c]] * a;
    }
    auto at = [&](int x, int y, int c) {
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        return colour[(static_cast<std::size_t>(y) * w + x) * 3 + c];
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = image.at(x, y);
            if (p[3] == 0) continue;
            const float a = p[3] / 255.0f;
            for (int c = 0; c < 3; ++c) {
                const float blur =
                    (4 * at(x, y, c) + 2 * (at(x - 1, y, c) + at(x + 1, y, c) + at(x, y - 1, c) + at(x, y + 1, c)) +
                     at(x - 1, y - 1, c) + at(x + 1, y - 1, c) + at(x - 1, y + 1, c) + at(x + 1, y + 1, c)) /
                    16;
                const float v = at(x, y, c);
                p[c] = toSrgb(std::clamp(v + amount * (v - blur), 0.0f, a) / a);
            }
        }
}

// The side limits of the PNG reader for icon images, read from the header (big-endian IHDR).
bool pngFitsIconLimits(ByteView png) {
    if (png.size() < 24) return true;  // the reader says what is wrong
    auto side = [&png](std::size_t at) {
        return std::uint32_t(png[at]) << 24 | std::uint32_t(png[at + 1]) << 16 | std::uint32_t(png[at + 2]) << 8 |
               png[at + 3];
    };
    return side(16) <= kMaxImageSide && side(20) <= kMaxImageSide;
}

bool isSvgFile(const std::string& fileName, ByteView head) {
    const std::string extension = extensionOf(fileName);
    if (sameTextIgnoringCase(extension, "svg") || sameTextIgnoringCase(extension, "svgz")) return true;
    const std::string kind = ContentKind(head.subspan(0, std::min(head.size(), kContentHeadSize)));
    return kind == "SVG" || kind == "SVGZ";
}

void serial(std::size_t count, const std::function<void(std::size_t)>& work) {
    for (std::size_t i = 0; i < count; ++i) work(i);
}

}  // namespace

const std::vector<int>& TIconMaker::StandardSizes() {
    static const std::vector<int> sizes = {16, 24, 32, 48, 64, 256};
    return sizes;
}

bool TIconMaker::Fail(std::string text) {
    lastError_ = std::move(text);
    return false;
}

bool TIconMaker::AddSourceFile(const std::string& fileName) {
    std::string error;
    auto file = FileBytes::Read(fileName, error);
    if (!file) return Fail(fileName + ": " + error);
    const ByteView bytes = file->bytes();
    TIconSource source;
    source.FileName = fileName;
    if (isSvgFile(fileName, bytes)) {
        if (!svgDocument(bytes, source.Svg, error) || source.Svg.empty()) return Fail(fileName + ": " + error);
        // The drawing at its own size tells the size it was made for.
        RgbaImage natural;
        if (!renderSvgNatural(source.Svg, kMaxIconSize, natural, error)) return Fail(fileName + ": " + error);
        source.Width = natural.width;
        source.Height = natural.height;
        AddSource(std::move(source));
        return true;
    }
    // The common case, read without the image bridge; pictures larger than icons' own PNG images
    // may be (a 4096-pixel logo) go through the bridge, which reads large pictures.
    if (hasPngSignature(bytes) && pngFitsIconLimits(bytes)) {
        if (!decodePng(bytes, source.Bitmap, error)) return Fail(fileName + ": " + error);
        source.Width = source.Bitmap.width;
        source.Height = source.Bitmap.height;
        AddSource(std::move(source));
        return true;
    }
    TISeeBitmap picture;
    if (!LoadPictureFile(fileName, picture, error)) return Fail(fileName + ": " + error);
    std::vector<const TBitmap*> pages{&picture};
    for (const TISeeSubImage& sub : picture.SubImages()) pages.push_back(&sub.Bitmap);
    for (const TBitmap* page : pages) {
        TIconSource s;
        s.FileName = fileName;
        s.Bitmap = page->Pixels();
        s.Width = s.Bitmap.width;
        s.Height = s.Bitmap.height;
        AddSource(std::move(s));
    }
    return true;
}

int TIconMaker::SourceFor(int size) const {
    int exact = -1, larger = -1, vector = -1, largest = -1;
    for (int i = 0; i < static_cast<int>(sources_.size()); ++i) {
        const TIconSource& s = sources_[static_cast<std::size_t>(i)];
        const int side = s.Side();
        // A bitmap made for the size beats a drawing made for it: it was drawn by hand.
        if (side == size && (exact < 0 || sources_[static_cast<std::size_t>(exact)].IsVector())) exact = i;
        if (side > size && (larger < 0 || side < sources_[static_cast<std::size_t>(larger)].Side())) larger = i;
        if (s.IsVector() && vector < 0) vector = i;
        if (largest < 0 || side > sources_[static_cast<std::size_t>(largest)].Side()) largest = i;
    }
    if (exact >= 0) return exact;
    if (larger >= 0) return larger;
    return vector >= 0 ? vector : largest;
}

namespace {

// Resampled to fit size x size, keeping its proportions; not yet sharpened or centred.
RgbaImage fitTo(const RgbaImage& source, int size) {
    // The filter's cost grows with the reduction factor: a very large one goes through an image
    // eight times the size, which leaves the filter all the detail it can use.
    if (std::max(source.width, source.height) > 32 * size) return fitTo(fitTo(source, 8 * size), size);
    const double scale = static_cast<double>(size) / std::max(source.width, source.height);
    const int w = std::clamp(static_cast<int>(std::lround(source.width * scale)), 1, size);
    const int h = std::clamp(static_cast<int>(std::lround(source.height * scale)), 1, size);
    return resampleRgba(source, w, h);
}

RgbaImage finishForIcon(RgbaImage fitted, int size, bool reduced) {
    if (reduced && sharpeningFor(size) > 0) sharpen(fitted, sharpeningFor(size));
    if (fitted.width == size && fitted.height == size) return fitted;
    RgbaImage out(size, size);
    const int left = (size - fitted.width) / 2, top = (size - fitted.height) / 2;
    for (int y = 0; y < fitted.height; ++y)
        std::memcpy(out.at(left, top + y), fitted.at(0, y), static_cast<std::size_t>(fitted.width) * 4);
    return out;
}

}  // namespace

RgbaImage ReduceForIcon(const RgbaImage& source, int size) {
    if (source.empty() || size <= 0) return RgbaImage(std::max(size, 0), std::max(size, 0));
    return finishForIcon(fitTo(source, size), size, std::max(source.width, source.height) > size);
}

bool EncodeIconImage(const RgbaImage& image, int bitCount, std::vector<std::uint8_t>& block, std::string& error) {
    if (bitCount == 32 && std::max(image.width, image.height) >= kMaxIconSize)
        return encodePngFaster(image, block, error);
    block = encodeDib(image, bitCount, DibKind::IconImage);
    return true;
}

bool TIconMaker::Make(std::vector<int> sizes, int bitCount, TKvIcon& icon, const TParallelFor& parallel) {
    if (sources_.empty()) return Fail(EngineText("engine", "没有源图像."));
    if (!IsMakeDepth(bitCount)) return Fail(EngineText("engine", "颜色位数只能是32, 8或4."));
    std::sort(sizes.begin(), sizes.end(), std::greater<>());
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    if (sizes.empty() || sizes.back() < 1 || sizes.front() > kMaxIconSize)
        return Fail(EngineText("engine", "图标尺寸只能是1到256."));

    std::vector<RgbaImage> drawn(sizes.size());
    // Each vector source draws all its sizes in one run of the drawing process.
    for (std::size_t s = 0; s < sources_.size(); ++s) {
        if (!sources_[s].IsVector()) continue;
        std::vector<std::size_t> slots;
        std::vector<std::pair<int, int>> request;
        for (std::size_t k = 0; k < sizes.size(); ++k)
            if (SourceFor(sizes[k]) == static_cast<int>(s))
                slots.push_back(k), request.emplace_back(sizes[k], sizes[k]);
        if (slots.empty()) continue;
        std::vector<RgbaImage> images;
        std::string error;
        if (!renderSvg(sources_[s].Svg, request, images, error)) return Fail(sources_[s].FileName + ": " + error);
        for (std::size_t k = 0; k < slots.size(); ++k) drawn[slots[k]] = std::move(images[k]);
    }
    // Each bitmap's largest size is reduced first; a size at most a quarter of that reduction
    // is reduced from it rather than from the whole picture: as good a result for the filter,
    // and the large picture is read once rather than once per size. The other sizes are then
    // drawn and every image encoded on all cores, the largest (slowest to encode) first.
    std::vector<RgbaImage> bases(sources_.size());
    for (std::size_t k = 0; k < sizes.size(); ++k) {
        const auto s = static_cast<std::size_t>(SourceFor(sizes[k]));
        if (!drawn[k].empty() || !bases[s].empty()) continue;
        RgbaImage fit = fitTo(sources_[s].Bitmap, sizes[k]);
        const bool reduced = sources_[s].Side() > sizes[k];
        drawn[k] = finishForIcon(fit, sizes[k], reduced);
        if (reduced) bases[s] = std::move(fit);  // enlargements hold nothing finer
    }
    std::vector<std::vector<std::uint8_t>> blocks(sizes.size());
    std::vector<std::string> errors(sizes.size());
    (parallel ? parallel : TParallelFor(serial))(sizes.size(), [&](std::size_t k) {
        if (drawn[k].empty()) {
            const TIconSource& source = sources_[static_cast<std::size_t>(SourceFor(sizes[k]))];
            const RgbaImage& base = bases[static_cast<std::size_t>(SourceFor(sizes[k]))];
            const bool fromBase = !base.empty() && std::max(base.width, base.height) >= 4 * sizes[k];
            drawn[k] =
                finishForIcon(fitTo(fromBase ? base : source.Bitmap, sizes[k]), sizes[k], source.Side() > sizes[k]);
        }
        EncodeIconImage(drawn[k], bitCount, blocks[k], errors[k]);
    });
    TKvIcon made;
    made.SetName(icon.Name());
    for (std::size_t k = 0; k < sizes.size(); ++k) {
        if (!errors[k].empty()) return Fail(errors[k]);
        if (!made.AddImage(blocks[k])) return Fail(made.LastError());
    }
    icon.Assign(made);
    icon.SetModified(true);
    return true;
}

}  // namespace glyphary
