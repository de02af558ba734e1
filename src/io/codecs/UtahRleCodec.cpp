#include "io/codecs/UtahRleCodec.h"

#include "io/codecs/CodecSupport.h"

namespace glyphary::codecs {

namespace {

enum Op : std::uint8_t { kSkipLines = 1, kSetColour = 2, kByteData = 5, kRunData = 6, kEof = 7 };
constexpr std::uint8_t kLongForm = 0x40;
constexpr std::uint8_t kNoBackground = 0x02;

// An operation with its operand: one byte when it fits, else the long form (flag, a pad byte
// and a 16-bit operand).
void putOp(std::vector<std::uint8_t>& out, Op op, unsigned operand) {
    if (operand <= 255) {
        out.insert(out.end(), {op, static_cast<std::uint8_t>(operand)});
    } else {
        out.insert(out.end(), {static_cast<std::uint8_t>(op | kLongForm), 0});
        appendLe16(out, static_cast<std::uint16_t>(operand));
    }
}

// Runs of three or more become run operations (a 16-bit value word); the bytes between them go
// out as literal data, padded to an even count.
void encodeRow(const std::vector<std::uint8_t>& values, std::vector<std::uint8_t>& out) {
    const std::size_t n = values.size();
    std::size_t literalStart = 0;
    auto flushLiteral = [&](std::size_t end) {
        if (end == literalStart) return;
        const std::size_t count = end - literalStart;
        putOp(out, kByteData, static_cast<unsigned>(count - 1));
        out.insert(out.end(), values.begin() + literalStart, values.begin() + end);
        if (count % 2) out.push_back(0);
    };
    for (std::size_t i = 0; i < n;) {
        std::size_t run = 1;
        while (i + run < n && values[i + run] == values[i]) ++run;
        if (run >= 3) {
            flushLiteral(i);
            putOp(out, kRunData, static_cast<unsigned>(run - 1));
            out.insert(out.end(), {values[i], 0});
            literalStart = i + run;
        }
        i += run;
    }
    flushLiteral(n);
}

}  // namespace

bool writeUtahRle(const RgbaImage& image, int bitCount, std::vector<std::uint8_t>& out, std::string& error) {
    if (bitCount != 8 && bitCount != 24) return fail(error, kUnsupportedFormat);
    if (!frameSizeAllowed(image.width, image.height) ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4)
        return fail(error, kDamagedData);
    const int channels = bitCount / 8;
    out.clear();
    appendLe16(out, 0xCC52);
    appendLe16(out, 0);  // x and y position
    appendLe16(out, 0);
    appendLe16(out, static_cast<std::uint16_t>(image.width));
    appendLe16(out, static_cast<std::uint16_t>(image.height));
    // No background colour and no colour map; one filler byte keeps the header even.
    out.insert(out.end(), {kNoBackground, static_cast<std::uint8_t>(channels), 8, 0, 0, 0});

    std::vector<std::uint8_t> values(image.width);
    for (int row = 0; row < image.height; ++row) {
        const int y = image.height - 1 - row;
        if (row > 0) putOp(out, kSkipLines, 1);
        for (int channel = 0; channel < channels; ++channel) {
            for (int x = 0; x < image.width; ++x) {
                const std::uint8_t* p = image.at(x, y);
                values[x] = channels == 3 ? p[channel]
                                          : static_cast<std::uint8_t>((77 * p[0] + 150 * p[1] + 29 * p[2] + 128) >> 8);
            }
            putOp(out, kSetColour, static_cast<unsigned>(channel));
            encodeRow(values, out);
        }
    }
    out.insert(out.end(), {kEof, 0});
    return true;
}

}  // namespace glyphary::codecs
