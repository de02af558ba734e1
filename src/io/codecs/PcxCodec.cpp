/*
 * Writes 16-colour PCX pictures. The image is quantized to at most 16 colours, which go into the
 * header's palette. Each row is then laid out either as four 1-bit planes or as one plane of
 * packed 4-bit pixels. encodePlane run-length codes each plane of each row separately. Only
 * bitCount 4 is accepted.
 */
#include "io/codecs/PcxCodec.h"

#include "core/Quantize.h"
#include "io/codecs/CodecSupport.h"

namespace glyphary::codecs {

namespace {

// Runs of up to 63 bytes as (0xC0 | count, byte); a single byte below 0xC0 stands for itself.
// Each plane of a row is coded on its own, so no run crosses a plane or a row.
void encodePlane(const std::uint8_t* bytes, std::size_t n, std::vector<std::uint8_t>& out) {
    // Example: bytes 05 05 05 C3 become C3 05, then C1 C3. A lone byte at or above 0xC0 needs a
    // count of 1, because it would otherwise read as a count. Runs stop at 63 because the count
    // has only six bits.
    for (std::size_t i = 0; i < n;) {
        std::size_t run = 1;
        while (i + run < n && run < 63 && bytes[i + run] == bytes[i]) ++run;
        if (run > 1 || bytes[i] >= 0xC0) out.push_back(static_cast<std::uint8_t>(0xC0 | run));
        out.push_back(bytes[i]);
        i += run;
    }
}

}  // namespace

bool writePcx(const RgbaImage& image, int bitCount, std::vector<std::uint8_t>& out, std::string& error,
              PcxLayout layout) {
    if (bitCount != 4) return fail(error, kUnsupportedFormat);
    if (!frameSizeAllowed(image.width, image.height) ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4)
        return fail(error, kDamagedData);
    const PalettedImage paletted = quantizeColours(image, 16);
    const bool planar = layout == PcxLayout::FourPlanes;
    const int planes = planar ? 4 : 1;
    // Planar rows take one bit per pixel per plane; packed rows take a nibble per pixel. For
    // example, width 10 gives 2 bytes per plane row planar, or 5 bytes packed, padded to 6.
    std::size_t bytesPerLine = planar ? (image.width + 7) / 8 : (image.width + 1) / 2;
    bytesPerLine += bytesPerLine % 2;  // rows of each plane are even

    // A 128-byte zeroed header, with fields set by offset. The window start at 4..7 stays zero.
    out.assign(128, 0);
    out[0] = 0x0A;
    out[1] = 5;  // version
    out[2] = 1;  // run-length coded
    out[3] = planar ? 1 : 4;
    // Window ends are inclusive, hence width - 1 and height - 1.
    putU16(&out[8], static_cast<std::uint16_t>(image.width - 1));
    putU16(&out[10], static_cast<std::uint16_t>(image.height - 1));
    putU16(&out[12], 72);
    putU16(&out[14], 72);
    // Palette entries beyond what the quantizer returned stay zero.
    for (std::size_t i = 0; i < paletted.palette.size() && i < 16; ++i) {
        out[16 + 3 * i] = paletted.palette[i].red;
        out[17 + 3 * i] = paletted.palette[i].green;
        out[18 + 3 * i] = paletted.palette[i].blue;
    }
    out[65] = static_cast<std::uint8_t>(planes);
    putU16(&out[66], static_cast<std::uint16_t>(bytesPerLine));
    putU16(&out[68], 1);  // colour palette

    std::vector<std::uint8_t> row(bytesPerLine * planes);
    for (int y = 0; y < image.height; ++y) {
        std::fill(row.begin(), row.end(), 0);
        const std::uint8_t* indices = paletted.indices.data() + static_cast<std::size_t>(y) * image.width;
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t index = indices[x];
            if (planar) {
                // Bit p of the index goes to plane p, at bit 7 - x % 8 of byte x / 8. For example,
                // index 5 at x = 9 sets 0x40 in byte 1 of planes 0 and 2.
                for (int p = 0; p < 4; ++p)
                    if (index & (1 << p)) row[p * bytesPerLine + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            } else {
                // Even pixels take the high nibble and odd pixels the low one.
                row[x / 2] |= static_cast<std::uint8_t>(x % 2 ? index : index << 4);
            }
        }
        for (int p = 0; p < planes; ++p) encodePlane(row.data() + p * bytesPerLine, bytesPerLine, out);
    }
    return true;
}

}  // namespace glyphary::codecs
