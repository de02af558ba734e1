/*
 * Reads and writes SoftImage PIC pictures. The reader checks the magic number and the "PICT" tag,
 * then takes the size from offsets 92 and 94. After the 104-byte header comes a chain of 4-byte
 * packet descriptors: a chained flag, bits per channel, packet type and channel mask. Every row is
 * then decoded one packet after another, in chain order. The writer emits one mixed run-length
 * packet carrying red, green and blue.
 */
#include "io/codecs/PicCodec.h"

#include <array>

#include "io/codecs/CodecSupport.h"

namespace glyphary::codecs {

namespace {

constexpr std::uint32_t kMagic = 0x5380F634;
constexpr std::size_t kHeaderSize = 104;
// Bounds the descriptor chain. A ninth descriptor makes the file count as damaged.
constexpr int kMaxPackets = 8;
constexpr std::uint8_t kRed = 0x80, kGreen = 0x40, kBlue = 0x20, kAlpha = 0x10;
enum PacketType : std::uint8_t { kUncompressed = 0, kPureRun = 1, kMixedRun = 2 };

struct Packet {
    std::uint8_t type = 0;
    // Only the first `count` entries are used. For example, mask 0xE0 gives {0, 1, 2} with count
    // 3.
    std::array<int, 4> channels{};  // RGBA offsets in the pixel, in stored order
    int count = 0;
};

// Empty when the mask names none of the four channels or the type is not one of the three known
// ones.
std::optional<Packet> makePacket(std::uint8_t type, std::uint8_t mask) {
    Packet p;
    p.type = type;
    const std::uint8_t bits[4] = {kRed, kGreen, kBlue, kAlpha};
    for (int c = 0; c < 4; ++c)
        if (mask & bits[c]) p.channels[p.count++] = c;
    if (p.count == 0 || type > kMixedRun) return std::nullopt;
    return p;
}

// Writes one value byte per packet channel into each of `count` pixels, stopping at the row's end.
void setPixels(RgbaImage& image, int y, int x, int count, const Packet& packet, ByteView values) {
    for (int i = 0; i < count && x + i < image.width; ++i) {
        std::uint8_t* px = image.at(x + i, y);
        for (int c = 0; c < packet.count; ++c) px[packet.channels[c]] = values[c];
    }
}

// Decodes one packet's channels of row y. Runs longer than the row are cut at its end.
bool readPacketRow(ByteCursor& in, RgbaImage& image, int y, const Packet& packet) {
    const int n = packet.count;
    int x = 0;
    while (x < image.width) {
        if (packet.type == kUncompressed) {
            auto v = in.bytes(n);
            if (!v) return false;
            setPixels(image, y, x++, 1, packet, *v);
            continue;
        }
        auto head = in.u8();
        if (!head) return false;
        int run = 0;
        bool repeat = true;
        // In pure runs the head is the count. In mixed runs, a head below 128 starts head + 1
        // literal pixels, 128 is followed by a 16-bit repeat count, and above 128 repeats head -
        // 127 times: 129 means 2.
        if (packet.type == kPureRun) {
            run = *head;
        } else if (*head < 128) {
            run = *head + 1;
            repeat = false;
        } else if (*head == 128) {
            auto longRun = beU16(in);
            if (!longRun) return false;
            run = *longRun;
        } else {
            run = *head - 127;
        }
        if (repeat) {
            auto v = in.bytes(n);
            if (!v) return false;
            setPixels(image, y, x, run, packet, *v);
        } else {
            // A literal reads all of its pixels at once, then hands each n-byte slice to one
            // pixel.
            auto v = in.bytes(static_cast<std::uint64_t>(run) * n);
            if (!v) return false;
            for (int i = 0; i < run; ++i) setPixels(image, y, x + i, 1, packet, v->subspan(i * n, n));
        }
        // x may pass the width here, which ends the row and drops the rest of the run.
        x += run;
    }
    return true;
}

}  // namespace

bool readPic(ByteView data, CodecImage& out, std::string& error) {
    out = {};
    ByteReader r(data);
    auto magic = beU32(r, 0);
    auto id = r.slice(88, 4);
    if (!magic || *magic != kMagic || !id || std::string_view(reinterpret_cast<const char*>(id->data()), 4) != "PICT")
        return fail(error, kNotAnImage);
    auto width = beU16(r, 92), height = beU16(r, 94);
    if (!width || !height || data.size() < kHeaderSize || !frameSizeAllowed(*width, *height))
        return fail(error, kDamagedData);

    ByteCursor in(data.subspan(kHeaderSize));
    std::vector<Packet> packets;
    bool alpha = false;
    // Reads descriptors until one has a zero chained byte.
    for (bool chained = true; chained;) {
        auto fields = in.bytes(4);
        if (!fields || packets.size() == kMaxPackets) return fail(error, kDamagedData);
        chained = (*fields)[0] != 0;
        if ((*fields)[1] != 8) return fail(error, kUnsupportedFormat);
        auto packet = makePacket((*fields)[2], (*fields)[3]);
        if (!packet) return fail(error, kUnsupportedFormat);
        // A single packet naming alpha makes the picture 32-bit.
        alpha = alpha || ((*fields)[3] & kAlpha);
        packets.push_back(*packet);
    }

    CodecFrame frame = makeFrame(*width, *height, alpha ? 32 : 24);
    // No packet writes channel 3 in a picture without alpha, so it is made opaque before decoding.
    if (!alpha)
        for (std::size_t i = 3; i < frame.image.pixels.size(); i += 4) frame.image.pixels[i] = 255;
    // Every packet of row y is read before any of row y + 1, matching the stored order.
    for (int y = 0; y < frame.image.height; ++y)
        for (const Packet& packet : packets)
            if (!readPacketRow(in, frame.image, y, packet)) return fail(error, kDamagedData);
    out.frames.push_back(std::move(frame));
    return true;
}

namespace {

// Compares red, green and blue only; alpha is never written.
bool samePixel(const RgbaImage& image, int y, int a, int b) {
    const std::uint8_t *p = image.at(a, y), *q = image.at(b, y);
    return p[0] == q[0] && p[1] == q[1] && p[2] == q[2];
}

void appendRgb(std::vector<std::uint8_t>& out, const std::uint8_t* px) { out.insert(out.end(), px, px + 3); }

// Mixed run-length: repeats of 2..128 as one byte (count + 127), longer ones as 128 and a
// 16-bit count, and stretches without repeats as up to 128 literal pixels.
void writeMixedRow(const RgbaImage& image, int y, std::vector<std::uint8_t>& out) {
    // Example: A A A B C D D. The run of three A's becomes 130, A. The literal scan stops before D
    // because D starts a repeat, giving 1, B, C. Then 129, D.
    int x = 0;
    while (x < image.width) {
        int run = 1;
        while (x + run < image.width && run < 65535 && samePixel(image, y, x, x + run)) ++run;
        if (run >= 2) {
            if (run <= 128) {
                out.push_back(static_cast<std::uint8_t>(run + 127));
            } else {
                out.push_back(128);
                appendBe16(out, static_cast<std::uint16_t>(run));
            }
            appendRgb(out, image.at(x, y));
            x += run;
            continue;
        }
        int literal = 1;
        while (x + literal < image.width && literal < 128 &&
               !(x + literal + 1 < image.width && samePixel(image, y, x + literal, x + literal + 1)))
            ++literal;
        out.push_back(static_cast<std::uint8_t>(literal - 1));
        for (int i = 0; i < literal; ++i) appendRgb(out, image.at(x + i, y));
        x += literal;
    }
}

}  // namespace

bool writePic(const RgbaImage& image, int bitCount, std::vector<std::uint8_t>& out, std::string& error) {
    if (bitCount != 24) return fail(error, kUnsupportedFormat);
    if (!frameSizeAllowed(image.width, image.height) ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4)
        return fail(error, kDamagedData);
    out.clear();
    // The header adds up to 104 bytes: magic and version, zeros up to the tag at 88, then width,
    // height, ratio, fields and a zero word.
    appendBe32(out, kMagic);
    appendBe32(out, 0x406D70A4);  // version 3.71 as a float
    out.resize(88, 0);            // empty comment
    out.insert(out.end(), {'P', 'I', 'C', 'T'});
    appendBe16(out, static_cast<std::uint16_t>(image.width));
    appendBe16(out, static_cast<std::uint16_t>(image.height));
    appendBe32(out, 0x3F800000);  // pixel ratio 1.0
    appendBe16(out, 3);           // both fields: a full frame
    appendBe16(out, 0);
    // A single descriptor: not chained, 8 bits per channel, mixed runs, with mask red, green and
    // blue.
    out.insert(out.end(), {0, 8, kMixedRun, kRed | kGreen | kBlue});
    for (int y = 0; y < image.height; ++y) writeMixedRow(image, y, out);
    return true;
}

}  // namespace glyphary::codecs
