/*
 * Loads and saves pictures through a table of image formats. Each entry gives its extensions,
 * whether it holds several images, either a decoder of its own or a name for the GraphicsMagick
 * bridge, an optional saver with the depth codes it accepts, and a default depth. Lookups go by
 * extension, ignoring case and a leading dot. LoadFromFile resets the bitmap, decodes the file's
 * bytes, and turns the first frame into the bitmap and later frames into sub-images. SaveToFile
 * encodes through the format's saver, then hands the bytes to writeFileAtomically.
 */
#include "io/ISeeBitmap.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>

#include "core/AtomicFile.h"
#include "core/EngineText.h"
#include "core/FileBytes.h"
#include "core/PathNames.h"
#include "core/Text.h"
#include "io/MagickBridge.h"
#include "io/SvgImage.h"
#include "io/codecs/AniCodec.h"
#include "io/codecs/EmfCodec.h"
#include "io/codecs/IcoCodec.h"
#include "io/codecs/ImageWriters.h"
#include "io/codecs/PcxCodec.h"
#include "io/codecs/PicCodec.h"
#include "io/codecs/PixCodec.h"
#include "io/codecs/PsdCodec.h"
#include "io/codecs/RlaCodec.h"
#include "io/codecs/TgaCodec.h"
#include "io/codecs/UtahRleCodec.h"

namespace glyphary {

namespace {

// Bit n stands for depth code n: depths({3, 5}) is 8 | 32 = 40.
constexpr unsigned depths(std::initializer_list<int> codes) {
    unsigned set = 0;
    for (int c : codes) set |= 1u << c;
    return set;
}

// Files larger than this are refused before anything is decoded.
constexpr std::uint64_t kMaxImageFile = 256ull << 20;

bool loadBmp(ByteView data, codecs::CodecImage& out, std::string& error) {
    // The plain reader is tried first; the bridge only gets files it rejects, and the bridge's
    // error text is replaced by the text for its code.
    if (codecs::readPlainBmp(data, out)) return true;
    int code = 0;
    if (magickRead(data, "BMP", out, code, error)) return true;
    error = TISeeBitmap::ErrorText(code);
    return false;
}

bool saveBmp(const TISeeImageIO&, const TISeeBitmap& b, std::vector<std::uint8_t>& out, std::string& error) {
    return codecs::writeBmp(b.Pixels(), b.BitCount(), out, error);
}
bool savePng(const TISeeImageIO&, const TISeeBitmap& b, std::vector<std::uint8_t>& out, std::string& error) {
    return codecs::writePng(b.Pixels(), b.BitCount(), out, error);
}
bool savePnm(const TISeeImageIO&, const TISeeBitmap& b, std::vector<std::uint8_t>& out, std::string& error) {
    return codecs::writePnm(b.Pixels(), b.BitCount(), b.PnmStoredType == 0, out, error);
}
bool savePic(const TISeeImageIO&, const TISeeBitmap& b, std::vector<std::uint8_t>& out, std::string& error) {
    return codecs::writePic(b.Pixels(), b.BitCount(), out, error);
}
bool savePix(const TISeeImageIO&, const TISeeBitmap& b, std::vector<std::uint8_t>& out, std::string& error) {
    return codecs::writePix(b.Pixels(), b.BitCount(), out, error);
}
// Declared ahead because savePcx and saveTga fall back to it before its definition.
bool saveMagick(const TISeeImageIO& format, const TISeeBitmap& b, std::vector<std::uint8_t>& out, std::string& error);

bool saveRla(const TISeeImageIO&, const TISeeBitmap& b, std::vector<std::uint8_t>& out, std::string& error) {
    return codecs::writeRla(b.Pixels(), b.BitCount(), out, error);
}
bool saveRle(const TISeeImageIO&, const TISeeBitmap& b, std::vector<std::uint8_t>& out, std::string& error) {
    return codecs::writeUtahRle(b.Pixels(), b.BitCount(), out, error);
}
// GraphicsMagick has no 4-bit PCX and no 16-bit Targa; those depths are ours.
bool savePcx(const TISeeImageIO& format, const TISeeBitmap& b, std::vector<std::uint8_t>& out, std::string& error) {
    if (b.BitCount() == 4) return codecs::writePcx(b.Pixels(), 4, out, error);
    return saveMagick(format, b, out, error);
}
bool saveTga(const TISeeImageIO& format, const TISeeBitmap& b, std::vector<std::uint8_t>& out, std::string& error) {
    if (b.BitCount() == 16) return codecs::writeTga(b.Pixels(), 16, out, error);
    return saveMagick(format, b, out, error);
}

bool saveMagick(const TISeeImageIO& format, const TISeeBitmap& b, std::vector<std::uint8_t>& out, std::string& error) {
    MagickWriteOptions options;
    options.bitCount = b.BitCount() == 16 ? 24 : b.BitCount();
    options.grey = b.BitCount() == 8 && std::string_view(format.Extension) == "JPG";
    // A quality setting of 150 becomes 100, and a negative one 0.
    options.quality = std::clamp(b.JpegQuality, 0, 100);
    options.jpegCompression = b.TiffCompress == 1 && b.BitCount() >= 8;
    int code = 0;
    std::string text;
    if (magickWrite(b.Pixels(), format.MagickName, options, out, code, text)) return true;
    // The code's text comes first, then the bridge's own message when it gave one.
    error = TISeeBitmap::ErrorText(code) + (text.empty() ? std::string() : " " + text);
    return false;
}

const std::vector<TISeeImageIO>& formatTable() {
    // Built on the first call and shared by all lookups; entries with a null saver can only be
    // read.
    static const std::vector<TISeeImageIO> table = {
        {"ANI", "Animated Cursor", {}, true, codecs::readAni, nullptr, nullptr, 0, 6},
        {"BMP", "Windows Bitmap", {"DIB"}, false, loadBmp, nullptr, saveBmp, depths({0, 2, 3, 4, 5, 6}), 6},
        {"BW", "Black and White image", {}, false, nullptr, "SGI", nullptr, 0, 6},
        {"CUR", "Cursor", {}, false, codecs::readCur, nullptr, nullptr, 0, 6},
        {"EMF", "Enhanced Metafile Format", {}, false, codecs::readEmf, nullptr, nullptr, 0, 6},
        {"GIF", "Graphics Interchange Format", {}, true, nullptr, "GIF", nullptr, 0, 6},
        {"ICO", "Icon", {}, true, codecs::readIco, nullptr, nullptr, 0, 6},
        {"JBG", "JBIG", {"JBIG"}, false, nullptr, "JBIG", nullptr, 0, 6},
        {"JPG", "JPEG", {"JPEG"}, false, nullptr, "JPEG", saveMagick, depths({3, 5}), 5},
        {"PCD", "Kodak PhotoCD format", {"PCDS"}, false, nullptr, "PCD", nullptr, 0, 6},
        {"PCT", "Macintosh PICT", {"PICT"}, false, nullptr, "PICT", nullptr, 0, 6},
        {"PCX", "PCX", {}, false, nullptr, "PCX", savePcx, depths({0, 2, 3, 5}), 5},
        {"PIC", "SoftImage PIC", {}, false, codecs::readPic, nullptr, savePic, depths({5}), 5},
        {"PIX", "Alias PIX", {"MATTE", "ALPHA", "MASK"}, false, codecs::readPix, nullptr, savePix, depths({5}), 5},
        {"PBM", "Portable Bitmap format", {"PGM", "PPM"}, false, nullptr, "PNM", savePnm, depths({0, 3, 5}), 5},
        // 32 bits added so that icons keep their transparency.
        {"PNG", "Portable Network Graphics", {}, false, nullptr, "PNG", savePng, depths({0, 1, 2, 3, 5, 6}), 5},
        {"PSD", "Adobe Photoshop File", {}, false, codecs::readPsd, nullptr, nullptr, 0, 6},
        {"RAS", "Sun Rasterfile Format", {}, false, nullptr, "SUN", saveMagick, depths({5}), 5},
        {"RLA", "Advanced Visualizer file", {}, false, nullptr, "RLA", saveRla, depths({5}), 5},
        {"RLE", "ULAH RLE Format", {}, false, nullptr, "RLE", saveRle, depths({3, 5}), 5},
        {"SGI", "SGI Image File Format", {"RGB", "RGBA"}, false, nullptr, "SGI", saveMagick, depths({5}), 5},
        {"SVG", "Scalable Vector Graphics", {"SVGZ"}, false, readSvg, nullptr, nullptr, 0, 6},
        {"TGA", "Targa image file format", {}, false, nullptr, "TGA", saveTga, depths({3, 4, 5, 6}), 6},
        {"TIF", "Tagged Image File Format", {"TIFF"}, false, nullptr, "TIFF", saveMagick, depths({0, 2, 3, 5, 6}), 5},
        {"WMF", "Windows Metafile Format", {"APM"}, false, nullptr, "WMF", nullptr, 0, 5},
        {"XBM", "X BitMap Format", {}, false, nullptr, "XBM", saveMagick, depths({0}), 0},
        {"XPM", "X PIxMap Format", {}, false, nullptr, "XPM", saveMagick, depths({0, 2, 3}), 3},
    };
    return table;
}

// Returns the first entry in table order whose main or extra extension matches, so '.tiff' and
// 'TIFF' both find TIF; null when none does.
const TISeeImageIO* findFormat(std::string_view extension) {
    if (!extension.empty() && extension.front() == '.') extension.remove_prefix(1);
    for (const TISeeImageIO& f : formatTable()) {
        if (sameTextIgnoringCase(extension, f.Extension)) return &f;
        for (const std::string& extra : f.ExtraExtensions)
            if (sameTextIgnoringCase(extension, extra)) return &f;
    }
    return nullptr;
}

// The bitmap is created in the rounded-up pixel format before the frame's pixels are assigned to
// it.
TBitmap frameBitmap(const codecs::CodecFrame& frame) {
    TBitmap bitmap(frame.image.width, frame.image.height, LoadedPixelFormat(frame.bitCount));
    bitmap.Assign(frame.image);
    return bitmap;
}

}  // namespace

// Rounds a stored depth up to 4, 8, 16, 24 or 32: 1 gives 4, 15 gives 16, 0 gives 4, and anything
// above 24 gives 32.
int LoadedPixelFormat(int stored) {
    if (stored <= 4) return 4;
    if (stored <= 8) return 8;
    if (stored <= 16) return 16;
    if (stored <= 24) return 24;
    return 32;
}

int TISeeBitmap::FormatCount() { return static_cast<int>(formatTable().size()); }
// at() throws std::out_of_range for an index outside 0 to FormatCount() - 1.
const TISeeImageIO& TISeeBitmap::Formats(int index) { return formatTable().at(static_cast<std::size_t>(index)); }

const TISeeImageIO* TISeeBitmap::FindLoader(const std::string& fileName) {
    const TISeeImageIO* f = findFormat(extensionOf(fileName));
    // A format counts as loadable with either its own decoder or a bridge name.
    return f && (f->Load || f->MagickName) ? f : nullptr;
}

const TISeeImageIO* TISeeBitmap::FindSaver(std::string_view extension, int& option, int& multi) const {
    const TISeeImageIO* f = findFormat(extension);
    if (!f || !f->Save) return nullptr;
    const std::string_view ext = f->Extension;
    // The option is the setting that saver reads. Saving '.jpeg' returns JpegQuality, since JPEG
    // is an extra extension of JPG.
    option = ext == "JPG" ? JpegQuality : ext == "PBM" ? PnmStoredType : ext == "TIF" ? TiffCompress : 0;
    multi = f->MultiImage ? 2 : 1;
    return f;
}

// Succeeds for any known extension, saver or not: 'ICO' gives an empty set and default 6.
bool TISeeBitmap::GetSaveDepths(std::string_view extension, unsigned& set, int& defaultDepth) {
    const TISeeImageIO* f = findFormat(extension);
    if (!f) return false;
    set = f->SaveDepths;
    defaultDepth = f->DefaultDepth;
    return true;
}

// Codes 1 to 8 each have a message, and anything else gets the unknown-error one. LoadFromFile
// uses 4 for an oversized file, 5 for an unreadable one and 8 for an unknown format.
std::string TISeeBitmap::ErrorText(int code) {
    switch (code) {
        case 1: return EngineText("engine", "用户取消.");
        case 2: return EngineText("engine", "图像数据已经被破坏.");
        case 3: return EngineText("engine", "这个文件不是图像文件.");
        case 4: return EngineText("engine", "系统资源不足.");
        case 5: return EngineText("engine", "文件读/写失败.");
        case 6: return EngineText("engine", "操作系统错误.");
        case 7: return EngineText("engine", "不支持这个命令.");
        case 8: return EngineText("engine", "不支持这种文件格式.");
        default: return EngineText("engine", "未知错误.");
    }
}

// Returns false so callers can record the message and fail in one return statement.
bool TISeeBitmap::Fail(std::string text) {
    lastError_ = std::move(text);
    return false;
}

void TISeeBitmap::LoadFromFile(const std::string& fileName, const TISeeImageIO* format) {
    // Everything is reset first, so a failed load leaves an empty bitmap carrying only the new
    // error.
    TBitmap::operator=(TBitmap());
    subImages_.clear();
    playOrder_.clear();
    bitCount_ = 0;
    lastError_.clear();
    if (trimText(fileName).empty()) {
        Fail(EngineText("engine", "文件名为空."));
        return;
    }
    if (!format) format = FindLoader(fileName);
    if (!format || (!format->Load && !format->MagickName)) {
        Fail(ErrorText(8));
        return;
    }
    struct stat st {};
    if (::stat(fileName.c_str(), &st) == 0 && static_cast<std::uint64_t>(st.st_size) > kMaxImageFile) {
        Fail(ErrorText(4));
        return;
    }
    std::string error;
    auto file = FileBytes::Read(fileName, error);
    if (!file) {
        Fail(ErrorText(5));
        return;
    }
    codecs::CodecImage image;
    // Starts at 2, so a bridge failure that sets no code reports damaged data.
    int code = 2;
    bool ok = format->Load ? format->Load(file->bytes(), image, error)
                           : magickRead(file->bytes(), format->MagickName, image, code, error);
    if (ok && (image.frames.empty() || image.frames[0].image.empty())) {
        ok = false;
        error.clear();  // nothing to show is as good as damaged
        code = 2;
    }
    if (!ok) {
        // Our own codecs word their failures as the bridge's texts already.
        Fail(format->Load ? (error.empty() ? ErrorText(2) : error) : ErrorText(code));
        return;
    }
    // bitCount_ keeps the first frame's stored depth, while the bitmap itself uses the rounded-up
    // format.
    bitCount_ = image.frames[0].bitCount;
    TBitmap::operator=(frameBitmap(image.frames[0]));
    playOrder_ = image.playOrder;
    // Frames after the first become sub-images with their own offset, disposal and delay;
    // playOrder_ is copied as the decoder gave it.
    for (std::size_t i = 1; i < image.frames.size(); ++i) {
        const codecs::CodecFrame& f = image.frames[i];
        subImages_.push_back({f.left, f.top, f.disposal, false, f.delayMs, frameBitmap(f)});
    }
}

bool TISeeBitmap::SaveToFile(std::string_view extension, const std::string& fileName) {
    // A zero width or height is refused before any saver is looked up.
    if (Width() * Height() == 0) return Fail(EngineText("engine", "图像为空."));
    if (trimText(fileName).empty()) return Fail(EngineText("engine", "文件名为空."));
    int option = 0, multi = 1;
    const TISeeImageIO* format = FindSaver(extension, option, multi);
    if (!format) return Fail(ErrorText(8));
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!format->Save(*format, *this, bytes, error)) return Fail(error.empty() ? ErrorText(5) : error);
    // Encoding finishes in memory before the file is touched, so a saver failure leaves the target
    // as it was.
    if (!writeFileAtomically(fileName, bytes, error)) return Fail(std::string(ErrorText(5)) + " " + error);
    return true;
}

void TISeeBitmap::Assign(const TISeeBitmap& source) {
    // Self-assignment is skipped; otherwise sub-images, play order, depth and last error are
    // copied along with the pixels.
    if (&source == this) return;
    *this = source;
}

// Only the base bitmap is replaced; sub-images, play order, bitCount_ and the last error stay as
// they were.
void TISeeBitmap::Assign(const TBitmap& picture) { TBitmap::operator=(picture); }

}  // namespace glyphary
