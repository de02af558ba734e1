/*
 * Reads the merged image of 8-bit PSD files in greyscale, indexed or RGB mode, stored raw or with
 * PackBits. It checks the header, skips the three length-prefixed sections (keeping the palette),
 * and locates every stored row of every channel. The rows lie channel by channel: all of channel
 * 0, then all of channel 1, and so on. Each needed channel is then expanded row by row into the
 * frame. The first channel after the colour channels becomes alpha, except in indexed mode.
 */
#include "io/codecs/PsdCodec.h"

#include <cstring>

#include "io/codecs/CodecSupport.h"

namespace glyphary::codecs {

namespace {

enum Mode : std::uint16_t { kGrey = 1, kIndexed = 2, kRgb = 3 };
enum Compression : std::uint16_t { kRaw = 0, kPackBits = 1 };
// Caps the channel count taken from the header.
constexpr std::uint16_t kMaxChannels = 56;

// Expands one PackBits row into `row`; false when the codes do not fill it exactly from `coded`.
bool unpackRow(ByteView coded, std::vector<std::uint8_t>& row) {
    // A count byte from 0 to 127 copies n + 1 literal bytes. From -1 to -127 it repeats the next
    // byte 1 - n times, so FD 41 gives four 0x41 bytes. -128 does nothing. Coded bytes left over
    // once the row is full are ignored.
    std::size_t in = 0, out = 0;
    while (out < row.size()) {
        if (in >= coded.size()) return false;
        const int n = static_cast<std::int8_t>(coded[in++]);
        if (n >= 0) {
            const std::size_t count = static_cast<std::size_t>(n) + 1;
            if (coded.size() - in < count || row.size() - out < count) return false;
            std::memcpy(row.data() + out, coded.data() + in, count);
            in += count;
            out += count;
        } else if (n != -128) {
            const std::size_t count = static_cast<std::size_t>(1 - n);
            if (in >= coded.size() || row.size() - out < count) return false;
            std::memset(row.data() + out, coded[in++], count);
            out += count;
        }
    }
    return true;
}

// Where each stored row of each channel lies, after checking that they are all inside the data.
bool locateRows(const ByteReader& r, std::uint64_t at, std::uint16_t compression, int channels, int width, int height,
                std::vector<ByteView>& rows) {
    // One stored row per channel per line, for every channel, including those never decoded.
    const std::uint64_t count = static_cast<std::uint64_t>(channels) * height;
    rows.clear();
    if (compression == kRaw) {
        // Raw rows are all exactly `width` bytes, back to back.
        if (!r.has(at, count * width)) return false;
        for (std::uint64_t i = 0; i < count; ++i) rows.push_back(*r.slice(at + i * width, width));
        return true;
    }
    // PackBits data starts with a table of 16-bit byte counts, one per row, followed by the rows.
    // For example, 3 channels of height 2 give 6 counts, so the data starts 12 bytes after `at`.
    std::uint64_t data = at + 2 * count;
    if (!r.has(at, 2 * count)) return false;
    for (std::uint64_t i = 0; i < count; ++i) {
        // The table was checked to lie inside the data, so each count read succeeds.
        const std::uint16_t size = *beU16(r, at + 2 * i);
        auto row = r.slice(data, size);
        if (!row) return false;
        rows.push_back(*row);
        data += size;
    }
    return true;
}

}  // namespace

bool readPsd(ByteView data, CodecImage& out, std::string& error) {
    out = {};
    ByteReader r(data);
    auto signature = r.slice(0, 4);
    if (!signature || std::memcmp(signature->data(), "8BPS", 4) != 0) return fail(error, kNotAnImage);
    // Header fields by offset: version 4, channels 12, height 14, width 18, depth 22, mode 24.
    auto version = beU16(r, 4), channels = beU16(r, 12), depth = beU16(r, 22), mode = beU16(r, 24);
    auto height = beU32(r, 14), width = beU32(r, 18);
    if (!version || !channels || !depth || !mode || !height || !width) return fail(error, kDamagedData);
    if (*version != 1 || *depth != 8) return fail(error, kUnsupportedFormat);
    const int colours = *mode == kRgb ? 3 : 1;
    if (*mode != kGrey && *mode != kIndexed && *mode != kRgb) return fail(error, kUnsupportedFormat);
    // Colour channels must all be present: at least 3 for RGB, 1 otherwise.
    if (*channels < colours || *channels > kMaxChannels || !frameSizeAllowed(*width, *height))
        return fail(error, kDamagedData);

    // Three length-prefixed sections: colour mode data (the palette), resources, layers.
    std::uint64_t at = 26;
    ByteView colourData;
    // Each section is a 32-bit length followed by its body. Section 0 holds the indexed palette.
    for (int section = 0; section < 3; ++section) {
        auto length = beU32(r, at);
        auto body = length ? r.slice(at + 4, *length) : std::nullopt;
        if (!body) return fail(error, kDamagedData);
        if (section == 0) colourData = *body;
        at += 4 + static_cast<std::uint64_t>(*length);
    }
    // An indexed palette needs 768 bytes: 256 entries of red, green and blue.
    if (*mode == kIndexed && colourData.size() < 768) return fail(error, kDamagedData);
    auto compression = beU16(r, at);
    if (!compression) return fail(error, kDamagedData);
    if (*compression != kRaw && *compression != kPackBits) return fail(error, kUnsupportedFormat);

    const int w = static_cast<int>(*width), h = static_cast<int>(*height);
    const bool alpha = *channels > colours && *mode != kIndexed;
    std::vector<ByteView> rows;
    // The compression word takes 2 bytes, and the rows follow it.
    if (!locateRows(r, at + 2, *compression, *channels, w, h, rows)) return fail(error, kDamagedData);

    // The frame is 32-bit with alpha; otherwise 24-bit for RGB and 8-bit for grey or indexed.
    CodecFrame frame = makeFrame(w, h, alpha ? 32 : colours * 8);
    std::vector<std::uint8_t> row(w);
    // Only the colour channels plus one alpha channel are decoded. Further stored channels are
    // skipped.
    const int used = colours + (alpha ? 1 : 0);
    for (int channel = 0; channel < used; ++channel) {
        for (int y = 0; y < h; ++y) {
            // Rows are channel-major, so channel c, line y is entry c * h + y.
            ByteView stored = rows[static_cast<std::size_t>(channel) * h + y];
            if (*compression == kRaw)
                row.assign(stored.begin(), stored.end());
            else if (!unpackRow(stored, row))
                return fail(error, kDamagedData);
            std::uint8_t* px = frame.image.at(0, y);
            for (int x = 0; x < w; ++x, px += 4) {
                const std::uint8_t v = row[x];
                if (channel == colours) {
                    px[3] = v;
                } else if (*mode == kRgb) {
                    px[channel] = v;
                } else if (*mode == kGrey) {
                    px[0] = px[1] = px[2] = v;
                } else {  // the palette holds all reds, then all greens, then all blues
                    px[0] = colourData[v];
                    px[1] = colourData[256 + v];
                    px[2] = colourData[512 + v];
                }
                // Without alpha, each pass sets the pixel opaque again, since no channel carries
                // alpha.
                if (!alpha) px[3] = 255;
            }
        }
    }
    out.frames.push_back(std::move(frame));
    return true;
}

}  // namespace glyphary::codecs
