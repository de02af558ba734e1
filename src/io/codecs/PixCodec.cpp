/*
 * Reads and writes Alias PIX pictures. Width and height sit at offsets 0 and 2, and depth at
 * offset 8. The reader ignores the words at 4 and 6 and decodes packets starting at byte 10.
 * Reading expands (count, value) packets across the whole image in pixel order. Writing codes each
 * row separately.
 */
#include "io/codecs/PixCodec.h"

#include "io/codecs/CodecSupport.h"

namespace glyphary::codecs {

bool readPix(ByteView data, CodecImage& out, std::string& error) {
    out = {};
    ByteReader r(data);
    auto width = beU16(r, 0), height = beU16(r, 2), depth = beU16(r, 8);
    // The format has no signature: a header that cannot describe a picture is the only sign.
    if (!width || !height || !depth || *width == 0 || *height == 0 || (*depth != 8 && *depth != 24))
        return fail(error, kNotAnImage);
    if (!frameSizeAllowed(*width, *height)) return fail(error, kDamagedData);

    // One value byte per pixel for 8-bit files, three for 24-bit ones.
    const int channels = *depth / 8;
    CodecFrame frame = makeFrame(*width, *height, *depth);
    std::vector<std::uint8_t>& px = frame.image.pixels;
    const std::size_t total = px.size() / 4;
    ByteCursor in(data.subspan(10));
    // Rows are normally coded one by one, but a run that spills into the next row is taken as
    // it stands rather than refused.
    for (std::size_t i = 0; i < total;) {
        auto count = in.u8();
        auto value = in.bytes(channels);
        if (!count || !value) return fail(error, kDamagedData);
        // 24-bit values are stored blue, green, red. For 8 bits all three indices are 0, giving
        // grey.
        const std::uint8_t red = (*value)[channels - 1], green = (*value)[channels == 3 ? 1 : 0], blue = (*value)[0];
        // A count of 0 consumes a packet but sets no pixel. A count past the last pixel is cut
        // there.
        for (int k = 0; k < *count && i < total; ++k, ++i) {
            px[4 * i] = red;
            px[4 * i + 1] = green;
            px[4 * i + 2] = blue;
            px[4 * i + 3] = 255;
        }
    }
    out.frames.push_back(std::move(frame));
    return true;
}

bool writePix(const RgbaImage& image, int bitCount, std::vector<std::uint8_t>& out, std::string& error) {
    if (bitCount != 24) return fail(error, kUnsupportedFormat);
    if (!frameSizeAllowed(image.width, image.height) ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4)
        return fail(error, kDamagedData);
    out.clear();
    appendBe16(out, static_cast<std::uint16_t>(image.width));
    appendBe16(out, static_cast<std::uint16_t>(image.height));
    appendBe16(out, 0);
    // The word written before this one is 0.
    appendBe16(out, static_cast<std::uint16_t>(image.height - 1));  // y offset: the bottom row's
    appendBe16(out, 24);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width;) {
            const std::uint8_t* p = image.at(x, y);
            int run = 1;
            // Runs stop at 255, the most one count byte holds, and never cross a row.
            while (x + run < image.width && run < 255) {
                const std::uint8_t* q = image.at(x + run, y);
                if (q[0] != p[0] || q[1] != p[1] || q[2] != p[2]) break;
                ++run;
            }
            // Each packet is the count followed by blue, green and red.
            out.insert(out.end(), {static_cast<std::uint8_t>(run), p[2], p[1], p[0]});
            x += run;
        }
    }
    return true;
}

}  // namespace glyphary::codecs
