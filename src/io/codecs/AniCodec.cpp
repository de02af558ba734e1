#include "io/codecs/AniCodec.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>

#include "io/codecs/CodecSupport.h"
#include "io/codecs/IcoCodec.h"

namespace glyphary::codecs {

namespace {

constexpr std::uint64_t kSequencePixelsPerByte = 4;
constexpr std::uint64_t kSequenceSlackPixels = 8ull << 20;

struct AniChunks {
    std::optional<std::uint32_t> headerRate;  // anih display rate, in jiffies
    std::optional<ByteView> rate, sequence;
    std::vector<ByteView> icons;
};

bool idIs(ByteView id, const char* name) { return std::memcmp(id.data(), name, 4) == 0; }

// Chunk ids are letters, digits and spaces; anything else means the walk lost its footing.
bool plausibleHeader(const ByteReader& r, std::uint64_t at) {
    auto id = r.slice(at, 8);
    if (!id) return false;
    for (int i = 0; i < 4; ++i) {
        const std::uint8_t c = (*id)[i];
        if (!(c == ' ' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    }
    return true;
}

// Walks the chunks in [begin, end). Real files get sizes wrong in a few ways, met here: a chunk
// may reach past its list (the list's size is too small) as long as it stays inside the data; a
// writer may leave out the pad byte after an odd size or count a list 2 bytes too long, so a
// header that does not look like one is looked for up to 3 bytes back; a chunk that runs past
// the data ends the walk.
void walkChunks(const ByteReader& r, std::uint64_t begin, std::uint64_t end, bool topLevel, AniChunks& chunks) {
    std::uint64_t p = begin;
    while (p + 8 <= end) {
        if (!plausibleHeader(r, p)) {
            std::uint64_t back = 1;
            while (back <= 3 && p - back >= begin && !plausibleHeader(r, p - back)) ++back;
            if (back > 3 || p - back < begin) return;
            p -= back;
        }
        ByteView id = *r.slice(p, 4);
        const std::uint32_t size = *r.u32(p + 4);
        auto listType = r.slice(p + 8, 4);
        if (topLevel && idIs(id, "LIST") && listType && idIs(*listType, "fram")) {
            // A cut-off list still holds the frames before the cut.
            walkChunks(r, p + 12, std::min<std::uint64_t>(p + 8 + size, r.size()), false, chunks);
            p += 8 + static_cast<std::uint64_t>(size) + (size & 1);
            continue;
        }
        auto body = r.slice(p + 8, size);
        if (!body) return;
        if (idIs(id, "icon")) {
            if (chunks.icons.size() < kMaxCodecFrames) chunks.icons.push_back(*body);
        } else if (topLevel && idIs(id, "anih")) {
            chunks.headerRate = ByteReader(*body).u32(28);
        } else if (topLevel && idIs(id, "rate")) {
            chunks.rate = *body;
        } else if (topLevel && idIs(id, "seq ")) {
            chunks.sequence = *body;
        }
        p += 8 + static_cast<std::uint64_t>(size) + (size & 1);
    }
}

int jiffiesToMs(std::uint32_t jiffies) {
    return static_cast<int>(std::min<std::uint64_t>((jiffies * 1000ull + 30) / 60, INT_MAX));
}

// The chunks of an animated cursor; false when the data is none.
bool readChunks(ByteView data, AniChunks& chunks) {
    ByteReader r(data);
    auto riff = r.slice(0, 4), form = r.slice(8, 4);
    auto riffSize = r.u32(4);
    if (!riff || !form || !idIs(*riff, "RIFF") || !idIs(*form, "ACON")) return false;
    // Writers have left the RIFF size 0 or counted the 8 header bytes too: the data decides.
    std::uint64_t end = data.size();
    if (*riffSize >= 4 && *riffSize + 8ull <= end) end = *riffSize + 8ull;
    walkChunks(r, 12, end, true, chunks);
    return true;
}

// Icon chunk numbers in showing order.
std::vector<std::uint32_t> showingOrder(const AniChunks& chunks) {
    std::vector<std::uint32_t> order;
    if (chunks.sequence) {
        ByteReader seq(*chunks.sequence);
        for (std::uint64_t at = 0; at + 4 <= seq.size() && order.size() < kMaxCodecFrames; at += 4)
            order.push_back(*seq.u32(at));
    }
    if (order.empty())
        for (std::uint32_t i = 0; i < chunks.icons.size(); ++i) order.push_back(i);
    return order;
}

}  // namespace

std::optional<ByteView> firstAniFrameIcon(ByteView data) {
    AniChunks chunks;
    if (!readChunks(data, chunks)) return std::nullopt;
    for (std::uint32_t index : showingOrder(chunks))
        if (index < chunks.icons.size()) return chunks.icons[index];
    return std::nullopt;
}

bool readAni(ByteView data, CodecImage& out, std::string& error) {
    out = {};
    AniChunks chunks;
    if (!readChunks(data, chunks)) return fail(error, kNotAnImage);
    const std::vector<std::uint32_t> order = showingOrder(chunks);

    ByteReader rates(chunks.rate.value_or(ByteView{}));
    std::vector<std::optional<CodecFrame>> decoded(chunks.icons.size());
    std::vector<bool> tried(chunks.icons.size(), false);
    std::uint64_t pixels = 0;
    const std::uint64_t pixelBudget =
        std::min<std::uint64_t>(kMaxCodecPixels, kSequencePixelsPerByte * data.size() + kSequenceSlackPixels);
    for (std::size_t step = 0; step < order.size(); ++step) {
        const std::uint32_t index = order[step];
        if (index >= chunks.icons.size()) continue;
        if (!tried[index]) {
            tried[index] = true;
            CodecFrame frame;
            if (decodeBestIconImage(chunks.icons[index], frame)) decoded[index] = std::move(frame);
        }
        if (!decoded[index]) continue;
        // A sequence may repeat one large frame thousands of times: the copies are held to a
        // few pixels per byte of the file, which frames of their own never come near.
        pixels += static_cast<std::uint64_t>(decoded[index]->image.width) * decoded[index]->image.height;
        if (pixels > pixelBudget) break;
        CodecFrame frame = *decoded[index];
        frame.delayMs = jiffiesToMs(rates.u32(4 * step).value_or(chunks.headerRate.value_or(0)));
        out.frames.push_back(std::move(frame));
    }
    if (out.frames.empty()) return fail(error, kDamagedData);
    return true;
}

}  // namespace glyphary::codecs
