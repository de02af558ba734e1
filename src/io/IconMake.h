#pragma once
// A complete icon in one step: every size drawn from the nearest of one or more pictures. An SVG
// is drawn at each size; a bitmap is reduced in linear light, small sizes sharpened. 32-bit
// images keep their alpha (the 256 px one stored as PNG); 8- and 4-bit images get their mask
// from the alpha and a palette fitted to their colours.
#include <functional>
#include <string>
#include <vector>

#include "core/Icon.h"

namespace glyphary {

// One picture the images are drawn from.
struct TIconSource {
    std::string FileName;
    std::vector<std::uint8_t> Svg;  // the document of a vector picture
    RgbaImage Bitmap;               // the pixels of a bitmap
    int Width = 0, Height = 0;      // the size it was made for (an SVG's own size)
    bool IsVector() const { return !Svg.empty(); }
    int Side() const { return std::max(Width, Height); }
};

// Runs work(0) ... work(count - 1), in any order and on any threads.
using TParallelFor = std::function<void(std::size_t count, const std::function<void(std::size_t)>& work)>;

class TIconMaker {
public:
    static const std::vector<int>& StandardSizes();  // 16, 24, 32, 48, 64, 256
    static bool IsMakeDepth(int bitCount) { return bitCount == 32 || bitCount == 8 || bitCount == 4; }

    // Reads a picture: an SVG or SVGZ document (by name or first bytes), or any image the
    // program reads, each image of a multi-image file (an ICO, say) becoming a source.
    bool AddSourceFile(const std::string& fileName);
    void AddSource(TIconSource source) { sources_.push_back(std::move(source)); }
    const std::vector<TIconSource>& Sources() const { return sources_; }

    // The source a size is drawn from: one made for that size, else the smallest larger one,
    // else a vector one, else the largest. -1 without sources.
    int SourceFor(int size) const;

    // Replaces the icon's images with one per size (1..256, largest first) at bitCount.
    bool Make(std::vector<int> sizes, int bitCount, TKvIcon& icon, const TParallelFor& parallel = {});

    const std::string& LastError() const { return lastError_; }

private:
    bool Fail(std::string text);

    std::vector<TIconSource> sources_;
    std::string lastError_;
};

// A bitmap reduced (or enlarged) to fit size x size, centred on transparency; reductions to
// 48 px and below are sharpened in linear light, as hand-made small icons are.
RgbaImage ReduceForIcon(const RgbaImage& source, int size);

// The icon image block of a drawn image: at 32 bits a DIB with alpha, or PNG for 256 px and up;
// at 8 or 4 bits a DIB with a fitted palette and the mask from the alpha.
bool EncodeIconImage(const RgbaImage& image, int bitCount, std::vector<std::uint8_t>& block, std::string& error);

}  // namespace glyphary
