/*
 * Tests readAni by building animated-cursor RIFF files in memory from small chunk helpers, then
 * checking which icon chunk each decoded frame came from and how long it shows. Each icon chunk
 * holds a square of a different size, so frameSources can map frame widths back to chunk indices.
 * Cases cover the header, rate and sequence chunks, size fields that real files get wrong, hostile
 * input, and the limits on frame count and repeated pixels.
 */
#include <gtest/gtest.h>

#include "core/PixelEngine.h"
#include "io/codecs/AniCodec.h"
#include "io/codecs/CodecSupport.h"
#include "io/codecs/CodecTestSupport.h"
#include "support/HostileFiles.h"
#include "support/IconFixtures.h"
#include "support/TestSupport.h"

using namespace glyphary;
using namespace glyphary::codecs;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes operator+(Bytes a, const Bytes& b) {
    // a is taken by value, so neither operand changes. Used to join chunk bytes in order.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes u32s(std::initializer_list<std::uint32_t> values) {
    Bytes out;
    // Each value adds four little-endian bytes, so u32s({1, 2}) is 8 bytes long.
    for (std::uint32_t v : values) appendLe32(out, v);
    return out;
}

// A chunk whose size field is off by `sizeError`, padded to even unless told not to.
Bytes chunk(const char* id, const Bytes& body, int sizeError = 0, bool pad = true) {
    Bytes out(id, id + 4);
    // The size field is the body length plus sizeError. A positive error claims bytes that do not
    // belong to the chunk, and a negative one makes the chunk look shorter. For example, a 3-byte
    // body gives size 3 and 12 bytes in all, with the pad.
    appendLe32(out, static_cast<std::uint32_t>(body.size() + sizeError));
    out = out + body;
    if (pad && body.size() % 2) out.push_back(0);
    return out;
}

Bytes list(const char* type, const Bytes& content, int sizeError = 0) {
    // The four-byte form type counts in the list's size, so list("fram", x) declares x.size() + 4.
    return chunk("LIST", Bytes(type, type + 4) + content, sizeError);
}

Bytes riff(const Bytes& content, std::optional<std::uint32_t> sizeField = std::nullopt) {
    Bytes out{'R', 'I', 'F', 'F'};
    // By default the size covers "ACON" plus the content, which is the true value. Passing
    // sizeField lets a test write a wrong one.
    appendLe32(out, sizeField.value_or(static_cast<std::uint32_t>(content.size() + 4)));
    return out + Bytes{'A', 'C', 'O', 'N'} + content;
}

Bytes anih(std::uint32_t frames, std::uint32_t steps, std::uint32_t jiffies) {
    // Nine 32-bit fields, 36 bytes, hence the first value. The frame count, step count and display
    // rate in jiffies are the ones the tests vary. The tests expect 6 jiffies to give 100 ms.
    return chunk("anih", u32s({36, frames, steps, 0, 0, 0, 0, jiffies, 1}));
}

// Icon chunk i holds one (8 + 4i)-pixel square, so frames tell which chunk they came from.
Bytes icon(int i) {
    // Chunk 0 is 8 pixels square, chunk 1 is 12 and chunk 2 is 16.
    return chunk("icon", testsupport::icoFile({testsupport::iconBlock(8 + 4 * i, 8 + 4 * i, 32, i)}, 2));
}

Bytes frames(int count) {
    Bytes out;
    for (int i = 0; i < count; ++i) out = out + icon(i);
    return list("fram", out);
}

// The icon chunk each frame came from, or -1 for a frame of another size.
std::vector<int> frameSources(const CodecImage& image) {
    std::vector<int> out;
    // This is the inverse of icon(): width 16 gives (16 - 8) / 4 = 2.
    for (const CodecFrame& f : image.frames) out.push_back(f.image.width % 4 == 0 ? (f.image.width - 8) / 4 : -1);
    return out;
}

std::vector<int> delays(const CodecImage& image) {
    std::vector<int> out;
    for (const CodecFrame& f : image.frames) out.push_back(f.delayMs);
    return out;
}

CodecImage read(const Bytes& bytes, std::string& error) {
    CodecImage image;
    // On failure the frames are cleared, so tests only look at frames.empty() and the error text,
    // never at a partly filled image.
    if (!readAni({bytes.data(), bytes.size()}, image, error)) image.frames.clear();
    return image;
}

}  // namespace

TEST(AniCodec, SamplesFollowSequenceAndRates) {
    struct Case {
        const char* sample;
        std::vector<int> delays;
    };
    for (const Case& c : {Case{"ani_3frames.ani", {167, 167, 167}}, Case{"ani_noinfo.ani", {167, 167, 167}},
                          Case{"ani_seq_rate.ani", {83, 167, 333, 167}}}) {
        std::string error;
        CodecImage image = read(testsupport::readFile(codectest::samplePath(c.sample)), error);
        ASSERT_FALSE(image.frames.empty()) << c.sample << " " << error;
        EXPECT_EQ(delays(image), c.delays) << c.sample;
        // Each sample's first frame must match the 32x32 reference pixel for pixel, at zero
        // tolerance.
        EXPECT_EQ(image.frames[0].bitCount, 32) << c.sample;
        EXPECT_EQ(codectest::comparePixels(image.frames[0].image, codectest::reference("c32")), "") << c.sample;
    }
}

TEST(AniCodec, FramesKeepFullAlpha) {
    std::string error;
    // One frame at 6 jiffies, so the expected delay is 100 ms.
    CodecImage image = read(riff(anih(1, 1, 6) + frames(1)), error);
    ASSERT_EQ(image.frames.size(), 1u) << error;
    EXPECT_EQ(image.frames[0].delayMs, 100);
    // Zero tolerance includes alpha, so any premultiplying or flattening of partial alpha would
    // fail here.
    EXPECT_EQ(codectest::comparePixels(image.frames[0].image, testsupport::patternImage(8, 8, 0)), "");
}

TEST(AniCodec, SequenceAndRateChunksDecideOrderAndTiming) {
    struct Case {
        const char* name;
        Bytes file;
        std::vector<int> sources, delays;
    };
    // Rate chunk values are in jiffies: 1, 2 and 60 round to 17, 33 and 1000 ms. A rate chunk
    // shorter than the steps only covers the first step (12 jiffies gives 200 ms), and the rest
    // fall back to the header's 6. A sequence entry of 7 with only 2 frames is skipped, not an
    // error. Without an anih header, delays are 0.
    const Case cases[] = {
        {"natural order, header rate", riff(anih(3, 3, 3) + frames(3)), {0, 1, 2}, {50, 50, 50}},
        {"rate chunk per frame",
         riff(anih(3, 3, 3) + chunk("rate", u32s({1, 2, 60})) + frames(3)),
         {0, 1, 2},
         {17, 33, 1000}},
        {"sequence repeats frames",
         riff(anih(2, 4, 6) + chunk("seq ", u32s({1, 0, 1, 1})) + frames(2)),
         {1, 0, 1, 1},
         {100, 100, 100, 100}},
        {"sequence after the frames, short rate",
         riff(anih(2, 3, 6) + frames(2) + chunk("rate", u32s({12})) + chunk("seq ", u32s({1, 1, 0}))),
         {1, 1, 0},
         {200, 100, 100}},
        {"sequence steps past the last frame are dropped",
         riff(anih(2, 3, 6) + chunk("seq ", u32s({0, 7, 1})) + frames(2)),
         {0, 1},
         {100, 100}},
        {"no header: no delay", riff(frames(2)), {0, 1}, {0, 0}},
    };
    for (const Case& c : cases) {
        std::string error;
        CodecImage image = read(c.file, error);
        EXPECT_EQ(frameSources(image), c.sources) << c.name << " " << error;
        EXPECT_EQ(delays(image), c.delays) << c.name;
    }
}

TEST(AniCodec, ToleratesSizeFieldsRealFilesGetWrong) {
    const Bytes info = list("INFO", chunk("INAM", Bytes{'o', 'd', 'd'}));
    const Bytes body = anih(2, 2, 6) + frames(2);
    // The 3-byte INAM body gets no pad byte, so every following chunk starts one byte earlier than
    // strict RIFF alignment would place it.
    Bytes unpadded = riff(list("INFO", chunk("INAM", Bytes{'o', 'd', 'd'}, 0, false)) + body);
    // The list claims 20 bytes fewer than it holds, so the second icon chunk runs past the list's
    // declared end.
    Bytes listTooSmall = riff(anih(2, 2, 6) + list("fram", icon(0) + icon(1), -20));
    struct Case {
        const char* name;
        Bytes file;
        std::vector<int> sources;
    };
    // "counts its header" writes 8 more than the true size, while 0 and 0xFFFFFFF0 are plainly
    // wrong. In every case the frames must still be found in what is actually there.
    const Case cases[] = {
        {"RIFF size 0", riff(info + body, 0), {0, 1}},
        {"RIFF size counts its header",
         riff(info + body, static_cast<std::uint32_t>(info.size() + body.size() + 12)),
         {0, 1}},
        {"RIFF size far past the end", riff(body, 0xFFFFFFF0), {0, 1}},
        {"odd chunk without pad byte", unpadded, {0, 1}},
        {"list counted 2 bytes long", riff(list("INFO", chunk("INAM", Bytes{'a', 'b'}), 2) + body), {0, 1}},
        {"frame reaches past its list", listTooSmall, {0, 1}},
        {"last frame cut off",
         [&] {
             Bytes f = riff(anih(3, 3, 6) + frames(3));
             // Dropping 30 bytes cuts off the tail of the third icon chunk, so only frames 0 and 1
             // survive.
             f.resize(f.size() - 30);
             return f;
         }(),
         {0, 1}},
        {"trailing garbage", riff(body) + Bytes{0xFF, 0x00, 0x03, 0xFF, 0xFF, 0xFF, 0x03, 0xFF, 1, 2}, {0, 1}},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(frameSources(read(c.file, error)), c.sources) << c.name << " " << error;
    }
}

TEST(AniCodec, HostileFilesFailWithTheirTexts) {
    // 64 bytes of 0xAB are not an icon file, so the chunk exists but cannot be decoded.
    Bytes badIcon = chunk("icon", Bytes(64, 0xAB));
    Bytes oneFrame = riff(anih(1, 1, 1) + frames(1));
    struct Case {
        const char* name;
        Bytes file;
        const char* text;
    };
    // The last case keeps 70 bytes: 12 of RIFF header, 44 of anih chunk, the 12-byte fram list
    // header and 2 bytes of the icon chunk. So no frame can be decoded.
    const Case cases[] = {
        {"empty", {}, kNotAnImage},
        {"RIFF of another form", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, kNotAnImage},
        {"no frames", riff(anih(0, 0, 1)), kDamagedData},
        {"frames that are not icons", riff(anih(1, 1, 1) + list("fram", badIcon)), kDamagedData},
        {"chunk size overruns everything", riff(chunk("anih", u32s({36}), 0x7FFFFF00) + frames(1)), kDamagedData},
        {"only the header survives", Bytes(oneFrame.begin(), oneFrame.begin() + 70), kDamagedData},
    };
    for (const Case& c : cases) {
        std::string error;
        CodecImage image = read(c.file, error);
        EXPECT_TRUE(image.frames.empty()) << c.name;
        EXPECT_EQ(error, c.text) << c.name;
    }
}

TEST(AniCodec, LongSequencesAreBounded) {
    Bytes seq;
    // kMaxCodecFrames + 100 sequence steps, all pointing at frame 0.
    for (std::size_t i = 0; i < kMaxCodecFrames + 100; ++i) appendLe32(seq, 0);
    std::string error;
    CodecImage image = read(riff(anih(1, 1, 1) + chunk("seq ", seq) + frames(1)), error);
    // Exactly the limit comes back: the extra steps are cut instead of refusing the whole file.
    EXPECT_EQ(image.frames.size(), kMaxCodecFrames);
}

TEST(AniCodec, SmallFilesCannotMakeHugeFrameLists) {
    // One 256-pixel frame played 4096 times: the repeats stop after a few pixels per byte of the
    // file instead of copying a quarter of a gigabyte.
    const auto large = testsupport::icoFile({testsupport::iconBlock(256, 256, 32)});
    const auto repeated = testsupport::aniRepeatingFrame(large, 4096);
    CodecImage image;
    std::string error;
    ASSERT_TRUE(readAni(repeated, image, error));
    EXPECT_GE(image.frames.size(), 1u);
    // The total frame pixels must stay within 4 pixels per byte of input plus a fixed 8 MiB
    // allowance (8u << 20 = 8388608).
    EXPECT_LE(image.frames.size() * 256 * 256, 4 * repeated.size() + (8u << 20));

    // A frame whose directory names one block 4096 times is no frame at all.
    const auto frame = testsupport::icoEntriesOnOneBlock(4096, testsupport::iconBlock(64, 64, 32));
    EXPECT_FALSE(readAni(testsupport::aniRepeatingFrame(frame, 1), image, error));
}
