#pragma once
// A bitmap read from or written to an image file of one of the supported formats, with the
// sub-images and play order of a multi-image file and the save options of the formats that
// have them.
#include <string>
#include <vector>

#include "core/Bitmap.h"
#include "io/codecs/CodecImage.h"

namespace glyphary {

class TISeeBitmap;
struct TISeeImageIO;

using TISeeLoadFn = bool (*)(ByteView data, codecs::CodecImage& out, std::string& error);
using TISeeSaveFn = bool (*)(const TISeeImageIO& format, const TISeeBitmap& bitmap, std::vector<std::uint8_t>& out,
                             std::string& error);

// Depth codes: 0 = 1 bit, 1 = 2 bits, 2 = 4 bits, 3 = 8 bits, 4 = 16 bits, 5 = 24, 6 = 32.
struct TISeeImageIO {
    const char* Extension;
    const char* Description;
    std::vector<std::string> ExtraExtensions;
    bool MultiImage;
    TISeeLoadFn Load;        // a codec of our own, or null
    const char* MagickName;  // else GraphicsMagick's name of the format, or null
    TISeeSaveFn Save;        // null when the format cannot be written
    unsigned SaveDepths;     // bit k = depth code k
    int DefaultDepth;
};

struct TISeeSubImage {
    int Left = 0, Top = 0;
    int Dispose = 0;
    bool UserInput = false;
    int Delay = 0;  // milliseconds
    TBitmap Bitmap;
};

class TISeeBitmap : public TBitmap {
public:
    static int FormatCount();
    static const TISeeImageIO& Formats(int index);
    // The format whose extension or extra extension the file name ends in, when it can be read.
    static const TISeeImageIO* FindLoader(const std::string& fileName);
    // The format for an extension (with or without a dot), when it can be written; `option` is
    // the format's save option and `multi` 2 for multi-image formats, else 1.
    const TISeeImageIO* FindSaver(std::string_view extension, int& option, int& multi) const;
    static bool GetSaveDepths(std::string_view extension, unsigned& depths, int& defaultDepth);
    static std::string ErrorText(int code);

    // Failures leave an empty picture without sub-images and the text in LastError. The format
    // is the one the name's extension gives unless `format` says otherwise.
    void LoadFromFile(const std::string& fileName, const TISeeImageIO* format = nullptr);
    bool SaveToFile(std::string_view extension, const std::string& fileName);
    using TBitmap::Assign;
    void Assign(const TISeeBitmap& source);
    void Assign(const TBitmap& picture);

    const std::string& LastError() const { return lastError_; }
    int BitCountLoaded() const { return bitCount_; }  // depth of the main image as stored
    const std::vector<int>& PlayOrder() const { return playOrder_; }
    const std::vector<TISeeSubImage>& SubImages() const { return subImages_; }

    int JpegQuality = 75;
    int PnmStoredType = 0;  // 0 text, 1 binary
    int TiffCompress = 0;   // 0 none, 1 JPEG

private:
    bool Fail(std::string text);

    std::string lastError_;
    int bitCount_ = 0;
    std::vector<int> playOrder_;
    std::vector<TISeeSubImage> subImages_;
};

// The bitmap pixel format a stored depth loads as: up to 4 bits → 4, up to 8 → 8, up to
// 16 → 16, up to 24 → 24, otherwise 32.
int LoadedPixelFormat(int storedBitCount);

}  // namespace glyphary
