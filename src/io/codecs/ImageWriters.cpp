/*
 * Reads uncompressed BMP and DIB files through the shared DIB decoder, and writes RGBA images as
 * BMP, PNG and Netpbm files. BMP output goes through the engine's bitmap, which converts to the
 * requested depth. PNG output first packs rows into samples: direct colour, or palette indices
 * taken from colour quantization or a luma threshold. It then hands a finished plan to libpng,
 * whose errors come back by longjmp into encodePngRows. PNM output is built by hand, with the
 * plain forms wrapped into short lines by a small emitter. Each writer replaces the whole of
 * `out`.
 */
#include "io/codecs/ImageWriters.h"

#include <png.h>

#include <string_view>

#include "core/Bitmap.h"
#include "core/EngineText.h"
#include "core/PixelEngine.h"
#include "core/Quantize.h"

namespace glyphary::codecs {

// Appends one frame to `out` without clearing it. On any failure nothing is appended.
bool readPlainBmp(ByteView data, CodecImage& out) {
    std::vector<std::uint8_t> dib;
    CodecFrame frame;
    std::string error;
    // A headerless DIB file is the packed DIB itself.
    const bool fileHeader = data.size() >= 2 && data[0] == 'B' && data[1] == 'M';
    // With a "BM" file header, the engine strips the header into a packed DIB held in `dib`.
    // Without one, the data itself is taken as the packed DIB.
    if (fileHeader && !kvicon::ReadBitmapFromStream(data, dib)) return false;
    ByteView packed = fileHeader ? ByteView(dib) : data;
    if (!decodeDib(packed, DibKind::Plain, frame.image, error)) return false;
    // Offset 14 of a packed BITMAPINFOHEADER holds its bit count. 24 is used only when the header
    // is too short to read it.
    frame.bitCount = ByteReader(packed).u16(14).value_or(24);
    out.frames.push_back(std::move(frame));
    return true;
}

// The image is loaded into a 32-bit engine bitmap, then SetPixelFormat converts it to the
// requested depth before the file image is serialised. The error string is never set, so this
// always reports success.
bool writeBmp(const RgbaImage& image, int bitCount, std::vector<std::uint8_t>& out, std::string&) {
    TBitmap bitmap(image.width, image.height, 32);
    bitmap.Assign(image);
    bitmap.SetPixelFormat(bitCount);
    out = bitmap.BmpFileImage();
    return true;
}

namespace {

// libpng write callback. Its io pointer is the output vector given to png_set_write_fn, and every
// block libpng produces is appended to it.
void appendToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// libpng error callback. It stores the message in the string given as error pointer, then longjmps
// back to the setjmp in encodePngRows, which then returns false. It must never return normally.
void raisePngError(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}

// Rows of packed samples for the chosen depth; palette holds the colours of indexed depths.
std::vector<std::vector<std::uint8_t>> pngRows(const RgbaImage& image, int bitCount, std::vector<png_color>& palette) {
    std::vector<std::vector<std::uint8_t>> rows(static_cast<std::size_t>(image.height));
    const std::size_t w = static_cast<std::size_t>(image.width);
    // Direct colour copies 4 bytes per pixel for 32 bits and the first 3 for 24. For example,
    // width 3 at 24 bits gives 9-byte rows.
    if (bitCount >= 24) {
        const int channels = bitCount == 32 ? 4 : 3;
        for (int y = 0; y < image.height; ++y) {
            rows[y].resize(w * channels);
            for (std::size_t x = 0; x < w; ++x)
                for (int c = 0; c < channels; ++c) rows[y][x * channels + c] = image.at(static_cast<int>(x), y)[c];
        }
        return rows;
    }
    // Palette indices for the whole image, row-major, one byte each, before packing.
    std::vector<std::uint8_t> indices(w * image.height);
    if (bitCount == 1) {
        palette = {{0, 0, 0}, {255, 255, 255}};
        // Luma at or above 128 becomes index 1 (white). Anything darker becomes index 0 (black).
        for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = Luma(&image.pixels[i * 4]) >= 128;
    } else {
        // Quantizes to at most 1 << bitCount colours: 4, 16 or 256. The palette gets as many
        // entries as the quantizer returns.
        PalettedImage reduced = quantizeColours(image, 1 << bitCount);
        for (const RgbQuad& q : reduced.palette) palette.push_back({q.red, q.green, q.blue});
        indices = std::move(reduced.indices);
    }
    // Packs pixels into each row, first pixel in the high bits, with the byte count rounded up.
    // For example, at 4 bits and width 5: perByte is 2 and the row is 3 bytes. Pixel 2 shifts by 4
    // into the high nibble of byte 1; pixel 3 shifts by 0 into its low nibble.
    const std::size_t perByte = static_cast<std::size_t>(8 / bitCount);
    for (int y = 0; y < image.height; ++y) {
        rows[y].assign((w + perByte - 1) / perByte, 0);
        for (std::size_t x = 0; x < w; ++x) {
            const int shift = 8 - bitCount * static_cast<int>(x % perByte + 1);
            rows[y][x / perByte] |= static_cast<std::uint8_t>(indices[y * w + x] << shift);
        }
    }
    return rows;
}

// Everything libpng needs, computed before any setjmp. `rows` points into vectors owned by
// writePng, which must outlive the encode.
struct PngPlan {
    png_uint_32 width, height;
    int bitDepth, colourType;
    std::vector<png_color> palette;
    std::vector<png_bytep> rows;
};

// Kept apart from its caller: nothing here changes after setjmp, so nothing is clobbered.
bool encodePngRows(const PngPlan& plan, std::vector<std::uint8_t>& out, std::string& pngError) {
    // The error string becomes libpng's error pointer. Warnings keep libpng's default handling.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &pngError, raisePngError, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = false;
    // setjmp returns 0 on the first pass. After an error longjmp it returns nonzero, and control
    // skips to the cleanup with `ok` still false. A failed struct creation also leaves `ok` false.
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_set_write_fn(png, &out, appendToVector, nullptr);
        // Icons are small and mostly flat: one cheap filter and a middle compression level
        // give files within a few per cent of the slowest settings at a fraction of the time.
        png_set_filter(png, PNG_FILTER_TYPE_BASE,
                       plan.colourType == PNG_COLOR_TYPE_PALETTE ? PNG_FILTER_NONE : PNG_FILTER_SUB);
        png_set_compression_level(png, 5);
        png_set_IHDR(png, info, plan.width, plan.height, plan.bitDepth, plan.colourType, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        // pngRows fills the palette only for indexed depths, so a PLTE chunk is written only for
        // them.
        if (!plan.palette.empty()) png_set_PLTE(png, info, plan.palette.data(), static_cast<int>(plan.palette.size()));
        png_write_info(png, info);
        // png_write_image takes non-const row pointers, hence the cast. The rows themselves are
        // only read.
        png_write_image(png, const_cast<png_bytepp>(plan.rows.data()));
        png_write_end(png, nullptr);
        ok = true;
    }
    // Frees whatever was created, passing a null info pointer when the info struct was never made.
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return ok;
}

}  // namespace

bool writePng(const RgbaImage& image, int bitCount, std::vector<std::uint8_t>& out, std::string& error) {
    // Any other depth falls back to 24-bit RGB; 16, for example, becomes 24.
    if (bitCount != 1 && bitCount != 2 && bitCount != 4 && bitCount != 8 && bitCount != 32) bitCount = 24;
    PngPlan plan;
    plan.width = static_cast<png_uint_32>(image.width);
    plan.height = static_cast<png_uint_32>(image.height);
    // Direct colour uses 8 bits per sample. Indexed depths use the index width itself as the PNG
    // bit depth.
    plan.bitDepth = bitCount >= 24 ? 8 : bitCount;
    plan.colourType = bitCount == 32   ? PNG_COLOR_TYPE_RGBA
                      : bitCount == 24 ? PNG_COLOR_TYPE_RGB
                                       : PNG_COLOR_TYPE_PALETTE;
    auto rows = pngRows(image, bitCount, plan.palette);
    // The raw row pointers stay valid because `rows` lives until writePng returns.
    for (auto& row : rows) plan.rows.push_back(row.data());
    out.clear();
    std::string pngError;
    if (encodePngRows(plan, out, pngError)) return true;
    // The engine's message, followed by libpng's own message when there is one.
    error = EngineText("engine", "文件读/写失败.") + (pngError.empty() ? std::string() : " " + pngError);
    return false;
}

// Kind '1' is PBM, '2' PGM and '3' PPM. The raw forms add 3 to the digit, giving P4, P5 and P6.
// The header has a maximum value of 255 except for PBM.
bool writePnm(const RgbaImage& image, int bitCount, bool plain, std::vector<std::uint8_t>& out, std::string&) {
    const char kind = bitCount == 1 ? '1' : bitCount == 8 ? '2' : '3';
    std::string header = std::string("P") + static_cast<char>(plain ? kind : kind + 3) + "\n" +
                         std::to_string(image.width) + " " + std::to_string(image.height) + "\n" +
                         (kind == '1' ? "" : "255\n");
    out.assign(header.begin(), header.end());
    std::string line;
    // Buffers plain tokens in `line` and flushes the line before it would pass 70 characters. For
    // example, 68 buffered characters plus "255" plus a space makes 72, so the line is flushed
    // first. PBM digits are written without spaces, and tokens run on across image rows.
    auto emit = [&](std::string_view text) {
        // Plain files keep lines under 70 characters.
        if (line.size() + text.size() + 1 > 70) {
            out.insert(out.end(), line.begin(), line.end());
            out.push_back('\n');
            line.clear();
        }
        if (!line.empty() && kind != '1') line += ' ';
        line += text;
    };
    for (int y = 0; y < image.height; ++y) {
        // Raw PBM packs 8 pixels per byte, first pixel in the top bit. A byte is emitted after
        // every eighth pixel or at the row's end, so every row starts on a byte: width 10 gives 2
        // bytes per row.
        std::uint8_t packed = 0;
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.at(x, y);
            if (kind == '1') {
                const bool black = Luma(p) < 128;  // 1 is black in these files
                if (plain)
                    emit(black ? "1" : "0");
                else if (black)
                    packed |= static_cast<std::uint8_t>(0x80 >> (x & 7));
                if (!plain && ((x & 7) == 7 || x == image.width - 1)) {
                    out.push_back(packed);
                    packed = 0;
                }
            } else if (kind == '2') {
                // PGM stores each pixel's luma, as a decimal token or as one raw byte.
                if (plain)
                    emit(std::to_string(Luma(p)));
                else
                    out.push_back(static_cast<std::uint8_t>(Luma(p)));
            } else {
                // PPM writes the first three channels only; alpha is dropped.
                for (int c = 0; c < 3; ++c) {
                    if (plain)
                        emit(std::to_string(p[c]));
                    else
                        out.push_back(p[c]);
                }
            }
        }
    }
    // Flushes the last partial line of a plain file.
    if (plain) {
        out.insert(out.end(), line.begin(), line.end());
        out.push_back('\n');
    }
    return true;
}

}  // namespace glyphary::codecs
