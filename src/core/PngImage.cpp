/*
 * Reads and writes PNG images with libpng. readPngFormat parses only the header through the
 * low-level reader, feeding it from memory and turning libpng errors into a longjmp back to its
 * setjmp. decodePng runs that check first, then decodes the whole image to RGBA with the
 * simplified API. Two encoders write RGBA images: one through the low-level writer at a fixed low
 * compression level, one through the simplified API into a buffer sized in a first pass.
 */
#include "PngImage.h"

#include <png.h>

#include <cstring>

#include "EngineText.h"

namespace glyphary {

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// A read cursor over the input; offset never exceeds data.size().
struct MemoryInput {
    ByteView data;
    std::size_t offset = 0;
};

// A request past the remaining bytes raises a libpng error instead of reading beyond the buffer.
// Because offset never passes the size, the subtraction cannot wrap.
void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* in = static_cast<MemoryInput*>(png_get_io_ptr(png));
    if (length > in->data.size() - in->offset) png_error(png, "PNG data ends early");
    std::memcpy(out, in->data.data() + in->offset, length);
    in->offset += length;
}

// Copies the message into the string registered as the error pointer, then jumps back to the
// setjmp in readPngFormat; libpng's error function must not return.
void raiseError(png_structp png, png_const_charp message) {
    auto* text = static_cast<std::string*>(png_get_error_ptr(png));
    if (text) *text = message;
    png_longjmp(png, 1);
}

// Warnings are dropped; only errors end a read.
void ignoreWarning(png_structp, png_const_charp) {}

}  // namespace

bool hasPngSignature(ByteView data) { return data.size() >= 8 && std::memcmp(data.data(), kSignature, 8) == 0; }

bool readPngFormat(ByteView data, ImageFormat& format, std::string& error) {
    if (!hasPngSignature(data)) {
        error = EngineText("engine", "不是PNG图像.");
        return false;
    }
    std::string pngError;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &pngError, raiseError, ignoreWarning);
    if (!png) {
        error = EngineText("engine", "内存不足.");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    MemoryInput input{data, 0};
    volatile bool ok = false;  // survives the longjmp out of libpng
    // On a libpng error, setjmp returns again with a nonzero value and control lands in the else
    // branch with the stored message. A failed info allocation lands there too, with an empty
    // message.
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_set_read_fn(png, &input, readFromMemory);
        // A header wider or taller than kMaxImageSide raises an error here, before any caller
        // sizes pixel memory from it.
        png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
        png_read_info(png, info);
        format.width = static_cast<int>(png_get_image_width(png, info));
        format.height = static_cast<int>(png_get_image_height(png, info));
        int depth = png_get_bit_depth(png, info);
        int colourType = png_get_color_type(png, info);
        // Palette images count index bits, so a 4-bit palette gives 4. Others multiply depth by
        // channels: 8-bit RGBA gives 32 and 16-bit grey gives 16.
        format.bitCount = colourType == PNG_COLOR_TYPE_PALETTE ? depth : depth * png_get_channels(png, info);
        ok = true;
    } else {
        error = FillText(EngineText("engine", "PNG图像数据损坏: %1"), {pngError});
    }
    // Runs on both paths, so libpng state is freed whether or not the read succeeded.
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return ok;
}

bool decodePng(ByteView data, RgbaImage& out, std::string& error) {
    ImageFormat format;
    // Checks the signature and side limit first, so the RGBA buffer below is never sized from an
    // oversized header.
    if (!readPngFormat(data, format, error)) return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data.data(), data.size())) {
        error = FillText(EngineText("engine", "PNG图像数据损坏: %1"), {image.message});
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    out = RgbaImage(static_cast<int>(image.width), static_cast<int>(image.height));
    // Row stride 0 asks for packed rows of 4 bytes per pixel. On failure the image is freed and
    // out is emptied.
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
        error = FillText(EngineText("engine", "PNG图像数据损坏: %1"), {image.message});
        png_image_free(&image);
        out = {};
        return false;
    }
    return true;
}

namespace {

// Appends each block libpng produces; the vector grows as needed.
void writeToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void flushNothing(png_structp) {}

}  // namespace

bool encodePngFaster(const RgbaImage& source, std::vector<std::uint8_t>& out, std::string& error) {
    out.clear();
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        error = EngineText("engine", "无法生成PNG图像: 内存不足");
        return false;
    }
    // libpng's default error handling jumps back here; the write struct is destroyed and any
    // partial output discarded.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        out.clear();
        error = EngineText("engine", "无法生成PNG图像.");
        return false;
    }
    png_set_write_fn(png, &out, writeToVector, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(source.width), static_cast<png_uint_32>(source.height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // A low compression level trades file size for encoding speed.
    png_set_compression_level(png, 3);
    png_write_info(png, info);
    // Each row is passed from its first pixel, so libpng reads width × 4 contiguous bytes from
    // there.
    for (int y = 0; y < source.height; ++y) png_write_row(png, source.at(0, y));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Makes two passes through the simplified API. The first computes the encoded size, the second
// writes into a buffer of that size, and the final resize trims to the bytes actually written.
bool encodePng(const RgbaImage& source, std::vector<std::uint8_t>& out, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(source.width);
    image.height = static_cast<png_uint_32>(source.height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (!png_image_write_get_memory_size(image, size, 0, source.pixels.data(), 0, nullptr)) {
        error = FillText(EngineText("engine", "无法生成PNG图像: %1"), {image.message});
        return false;
    }
    out.resize(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, source.pixels.data(), 0, nullptr)) {
        error = FillText(EngineText("engine", "无法生成PNG图像: %1"), {image.message});
        return false;
    }
    out.resize(size);
    return true;
}

}  // namespace glyphary
