/*
 * Encodes an RGBA image as a 24-bit RLA picture. writeRla builds the fixed header, reserves the
 * row-offset table right behind it, then for each row from the bottom fills that row's table entry
 * with its starting byte offset. It then appends the three colour channels, each coded by
 * encodeChannel and preceded by its coded length. The image's alpha channel is not written.
 */
#include "io/codecs/RlaCodec.h"

#include <cstring>

#include "io/codecs/CodecSupport.h"

namespace glyphary::codecs {

namespace {

// Header fields sit at fixed offsets inside this size. header zero-fills it, so fields left unset
// and the bytes after shorter texts read as zero.
constexpr std::size_t kHeaderSize = 740;

// Copies the text without its terminating zero and relies on the zero-filled buffer. The text must
// fit before the next field's offset.
void putText(std::vector<std::uint8_t>& out, std::size_t at, const char* text) {
    std::memcpy(out.data() + at, text, std::strlen(text));
}

// Stores the low 16 bits of v, high byte first. 0xFFFE fits, and so does a width of 300, whose 299
// is stored as 0x01 0x2B.
void putBe16(std::vector<std::uint8_t>& out, std::size_t at, int v) {
    out[at] = static_cast<std::uint8_t>(v >> 8);
    out[at + 1] = static_cast<std::uint8_t>(v);
}

std::vector<std::uint8_t> header(int width, int height) {
    std::vector<std::uint8_t> h(kHeaderSize, 0);
    const int window[4] = {0, width - 1, 0, height - 1};  // left, right, bottom, top
    for (int i = 0; i < 4; ++i) {
        putBe16(h, 2 * i, window[i]);      // whole window
        putBe16(h, 8 + 2 * i, window[i]);  // active window
    }
    putBe16(h, 16, 1);       // frame number
    putBe16(h, 20, 3);       // colour channels
    putBe16(h, 26, 0xFFFE);  // the revision with the fields below
    putText(h, 28, "2.2");
    putText(h, 44, "0.670 0.330");
    putText(h, 68, "0.210 0.710");
    putText(h, 92, "0.140 0.080");
    putText(h, 116, "0.310 0.316");
    putText(h, 400, "Glyphary");
    putText(h, 572, "1.00000");  // aspect ratio
    putText(h, 580, "rgb");
    putBe16(h, 658, 8);  // bits per colour channel
    return h;
}

// Counts 0..127 repeat the next byte count + 1 times; -1..-128 (as bytes) take that many
// literal bytes.
void encodeChannel(const std::vector<std::uint8_t>& values, std::vector<std::uint8_t>& out) {
    const std::size_t n = values.size();
    for (std::size_t i = 0; i < n;) {
        std::size_t run = 1;
        while (i + run < n && run < 128 && values[i + run] == values[i]) ++run;
        // A run of two costs two bytes against three as literals, so runs start at two equal
        // bytes.
        if (run >= 2) {
            out.push_back(static_cast<std::uint8_t>(run - 1));
            out.push_back(values[i]);
            i += run;
            continue;
        }
        // A literal stops before a pair of equal bytes so that the pair starts a run on the next
        // pass. For example, 5 5 5 7 8 codes as 02 05, then FE 07 08.
        std::size_t literal = 1;
        while (i + literal < n && literal < 128 &&
               !(i + literal + 1 < n && values[i + literal] == values[i + literal + 1]))
            ++literal;
        // 256 - literal stores the negative count as a byte: 1 gives 0xFF and 128 gives 0x80.
        out.push_back(static_cast<std::uint8_t>(256 - literal));
        out.insert(out.end(), values.begin() + i, values.begin() + i + literal);
        i += literal;
    }
}

}  // namespace

bool writeRla(const RgbaImage& image, int bitCount, std::vector<std::uint8_t>& out, std::string& error) {
    if (bitCount != 24) return fail(error, kUnsupportedFormat);
    // Within the codec limits a coded channel of a row (at worst 129 bytes per 128 pixels)
    // always fits its 16-bit count.
    if (!frameSizeAllowed(image.width, image.height) ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4)
        return fail(error, kDamagedData);
    out = header(image.width, image.height);
    const std::size_t table = out.size();
    // One 32-bit offset per row, zeroed here and filled as each row starts.
    out.resize(table + 4 * static_cast<std::size_t>(image.height), 0);
    std::vector<std::uint8_t> values(image.width), coded;
    for (int row = 0; row < image.height; ++row) {  // bottom row first
        const int y = image.height - 1 - row;
        const std::size_t offset = out.size();
        // The row's start offset is stored most significant byte first.
        for (int k = 0; k < 4; ++k) out[table + 4 * row + k] = static_cast<std::uint8_t>(offset >> (24 - 8 * k));
        for (int channel = 0; channel < 3; ++channel) {
            for (int x = 0; x < image.width; ++x) values[x] = image.at(x, y)[channel];
            coded.clear();
            encodeChannel(values, coded);
            appendBe16(out, static_cast<std::uint16_t>(coded.size()));
            out.insert(out.end(), coded.begin(), coded.end());
        }
    }
    return true;
}

}  // namespace glyphary::codecs
