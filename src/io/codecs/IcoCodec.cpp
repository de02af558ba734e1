#include "io/codecs/IcoCodec.h"

#include <algorithm>

#include "core/IcoReader.h"
#include "core/PixelEngine.h"
#include "io/codecs/AniCodec.h"
#include "io/codecs/CodecSupport.h"

namespace glyphary::codecs {

namespace {

bool hasIconHeader(ByteView data) {
    ByteReader r(data);
    auto reserved = r.u16(0), type = r.u16(2);
    return reserved && type && *reserved == 0 && (*type == 1 || *type == 2);
}

// The file's images as one icon, or nothing when the directory is malformed or holds no image
// the engine accepts.
std::unique_ptr<TKvIcon> loadIcon(ByteView data) {
    TKvIconList list;
    int added = 0;
    std::string ignored;
    if (!ReadIcoData(data, "", list, added, ignored) || added != 1) return nullptr;
    return list.Delete(0, false);
}

// Image indices from best to worst: largest, then deepest, then first.
std::vector<int> rankImages(const TKvIcon& icon) {
    std::vector<int> order(icon.ImageCount());
    for (int i = 0; i < icon.ImageCount(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        ImageFormat fa = icon.Format(a), fb = icon.Format(b);
        std::int64_t areaA = std::int64_t{fa.width} * fa.height, areaB = std::int64_t{fb.width} * fb.height;
        return areaA != areaB ? areaA > areaB : fa.bitCount > fb.bitCount;
    });
    return order;
}

bool decodeImage(const TKvIcon& icon, int index, CodecFrame& frame) {
    RgbaImage image;
    if (!kvicon::DecodeIconImage(icon.ImageData(index), image)) return false;
    frame = CodecFrame{};
    frame.image = std::move(image);
    frame.bitCount = icon.Format(index).bitCount;
    return true;
}

// The best image that decodes (a damaged large image gives way to the next one); its index in
// `index`.
bool decodeBest(const TKvIcon& icon, CodecFrame& frame, int& index) {
    for (int i : rankImages(icon))
        if (decodeImage(icon, i, frame)) {
            index = i;
            return true;
        }
    return false;
}

bool readIconFile(ByteView data, bool allImages, CodecImage& out, std::string& error) {
    out = {};
    if (!hasIconHeader(data)) return fail(error, kNotAnImage);
    auto icon = loadIcon(data);
    CodecFrame main;
    int best = 0;
    if (!icon || !decodeBest(*icon, main, best)) return fail(error, kDamagedData);
    std::uint64_t pixels = static_cast<std::uint64_t>(main.image.width) * main.image.height;
    out.frames.push_back(std::move(main));
    for (int i = 0; allImages && i < icon->ImageCount() && out.frames.size() < kMaxCodecFrames; ++i) {
        CodecFrame frame;
        if (i == best || !decodeImage(*icon, i, frame)) continue;
        // Many directory entries may share one small compressed block; bound what they unpack to.
        pixels += static_cast<std::uint64_t>(frame.image.width) * frame.image.height;
        if (pixels > kMaxCodecPixels) break;
        out.frames.push_back(std::move(frame));
    }
    return true;
}

}  // namespace

bool readIco(ByteView data, CodecImage& out, std::string& error) { return readIconFile(data, true, out, error); }

bool readCur(ByteView data, CodecImage& out, std::string& error) {
    // Skins and cursor themes often give animated cursors this extension.
    if (data.size() >= 4 && std::equal(data.begin(), data.begin() + 4, "RIFF")) {
        if (!readAni(data, out, error)) return false;
        out.frames.resize(1);
        return true;
    }
    return readIconFile(data, false, out, error);
}

bool decodeBestIconImage(ByteView iconFile, CodecFrame& frame) {
    if (!hasIconHeader(iconFile)) return false;
    auto icon = loadIcon(iconFile);
    int index = 0;
    return icon && decodeBest(*icon, frame, index);
}

}  // namespace glyphary::codecs
