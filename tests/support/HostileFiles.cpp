/*
 * Builds the byte images for the hostile-file tests, each a small container whose tables point
 * many times at the same few bytes. The PE makers gather a resource tree in a Resources buffer and
 * hand it to peWithResources, which places it at kSection. Directory targets in that tree are
 * section offsets with kDirectory set, while data entry addresses are full addresses, kSection
 * plus the offset. The ICO and ANI makers write their headers directly and append their one image
 * once.
 */
#include "support/HostileFiles.h"

#include <cstring>

#include "core/ByteReader.h"

namespace testsupport {

using glyphary::putU16;
using glyphary::putU32;

namespace {

// Both the file offset and the address of the section, so data at section offset o has address
// kSection + o; the one section header ends at 352, just before it.
constexpr std::uint32_t kSection = 352;  // file offset and address of the resource section
constexpr std::uint32_t kDirectory = 0x80000000u;

// A 32-bit PE image of one resource section holding `resources` at its start.
std::vector<std::uint8_t> peWithResources(const std::vector<std::uint8_t>& resources) {
    const std::uint32_t size = static_cast<std::uint32_t>((resources.size() + 15) / 16 * 16);
    std::vector<std::uint8_t> out(kSection + size, 0);
    out[0] = 'M';
    out[1] = 'Z';
    // The PE header sits at 64, so the optional header starts at 88, the resource directory slot
    // at 200 and the single section header at 312.
    putU32(&out[60], 64);
    out[64] = 'P';
    out[65] = 'E';
    putU16(&out[68], 0x014C);
    putU16(&out[70], 1);
    putU16(&out[84], 224);
    putU16(&out[88], 0x010B);
    putU32(&out[180], 16);        // data directories
    putU32(&out[200], kSection);  // resource directory address
    putU32(&out[204], size);
    std::memcpy(&out[312], ".rsrc", 5);
    putU32(&out[320], size);
    putU32(&out[324], kSection);
    putU32(&out[328], size);
    putU32(&out[332], kSection);
    std::memcpy(&out[kSection], resources.data(), resources.size());
    return out;
}

// Each method appends zeroed space and returns its offset; offsets stay valid as the buffer grows,
// but pointers into it do not.
struct Resources {
    std::vector<std::uint8_t> bytes;
    std::uint32_t reserve(std::size_t size) {
        const auto at = static_cast<std::uint32_t>(bytes.size());
        bytes.resize(bytes.size() + size, 0);
        return at;
    }
    // A 16-byte header and 8 bytes per entry; only the id count at 14 is set, so the directory has
    // no named entries and its entries start at at + 16.
    std::uint32_t directory(std::uint32_t idEntries) {
        const std::uint32_t at = reserve(16 + 8ull * idEntries);
        putU16(&bytes[at + 14], static_cast<std::uint16_t>(idEntries));
        return at;
    }
    void entry(std::uint32_t directoryAt, std::uint32_t index, std::uint32_t name, std::uint32_t target) {
        putU32(&bytes[directoryAt + 16 + 8 * index], name);
        putU32(&bytes[directoryAt + 20 + 8 * index], target);
    }
    std::uint32_t dataEntry(std::uint32_t address, std::uint32_t size) {
        const std::uint32_t at = reserve(16);
        putU32(&bytes[at], address);
        putU32(&bytes[at + 4], size);
        return at;
    }
    std::uint32_t data(const std::vector<std::uint8_t>& content) {
        const std::uint32_t at = reserve(content.size());
        std::memcpy(&bytes[at], content.data(), content.size());
        return at;
    }
};

}  // namespace

std::vector<std::uint8_t> peOverlappingDirectories(std::uint32_t entries, PeChainEnd end) {
    // Entry i of the array lies at 16 + 8i. An even entry is a type (or, one level down, a
    // resource id) opening the directory whose header is the odd entry after it and the even
    // one after that: the counts that header gives are the address bits of an even entry, at
    // least 32768. An odd entry points at one shared data entry (or, for SubDirectory, at a
    // directory), so every id met below a type leads on to the end the caller chose.
    const std::uint32_t type = end == PeChainEnd::EmptyGroup ? 14 : 3;
    Resources r;
    r.reserve(16 + 8ull * entries);
    // The root claims entries/2 named entries and the rest as id entries, together the whole
    // array: 5 entries give 2 and 3.
    putU16(&r.bytes[12], static_cast<std::uint16_t>(entries / 2));
    putU16(&r.bytes[14], static_cast<std::uint16_t>(entries - entries / 2));
    const std::uint32_t arrayEnd = static_cast<std::uint32_t>(r.bytes.size());
    // The shared data entry and a 6-byte group follow the array; the group is laid out like
    // iclSharedGroupTable's table header, with type 1 and no ids.
    const std::uint32_t shared = r.dataEntry(0, 6);
    const std::uint32_t group = r.data({0, 0, 1, 0, 0, 0});
    putU32(&r.bytes[shared], end == PeChainEnd::UnmappedData ? 0x7FFF0000u : kSection + group);
    for (std::uint32_t i = 0; i < entries; ++i) {
        const std::uint32_t at = 16 + 8 * i;
        if (i % 2 == 0) {
            putU32(&r.bytes[at], type);
            // The min keeps the last header inside the array: with 5 entries, entry 4 at 48 would
            // open a directory at 56, the data entry, and opens one at 40 instead.
            putU32(&r.bytes[at + 4], kDirectory | std::min(at + 8, arrayEnd - 16));
        } else {
            putU32(&r.bytes[at], 1);
            // Offset 0 is the root, so under SubDirectory each chain turns back to its start.
            putU32(&r.bytes[at + 4], end == PeChainEnd::SubDirectory ? kDirectory | 0 : shared);
        }
    }
    return peWithResources(r.bytes);
}

std::vector<std::uint8_t> iclSharedGroupTable(std::uint32_t groups, std::uint32_t idsPerGroup,
                                              const std::vector<std::uint8_t>& image) {
    Resources r;
    const std::uint32_t root = r.directory(2);
    const std::uint32_t images = r.directory(1);
    const std::uint32_t icons = r.directory(groups);
    r.entry(root, 0, 3, kDirectory | images);
    r.entry(root, 1, 14, kDirectory | icons);
    const std::uint32_t imageLanguage = r.directory(1);
    r.entry(images, 0, 1, kDirectory | imageLanguage);
    const std::uint32_t imageData = r.dataEntry(0, static_cast<std::uint32_t>(image.size()));
    r.entry(imageLanguage, 0, 0, imageData);
    // Six header bytes, then 14 per id; each id claims 1 x 1, with the image's size at +8 and id 1
    // at +12, the image's id under type 3. With 4000 ids the table is 56006 bytes.
    std::vector<std::uint8_t> table(6 + 14ull * idsPerGroup, 0);
    putU16(&table[2], 1);
    putU16(&table[4], static_cast<std::uint16_t>(idsPerGroup));
    for (std::uint32_t k = 0; k < idsPerGroup; ++k) {
        table[6 + 14 * k] = table[7 + 14 * k] = 1;
        putU16(&table[6 + 14 * k + 6], 1);
        putU32(&table[6 + 14 * k + 8], static_cast<std::uint32_t>(image.size()));
        putU16(&table[6 + 14 * k + 12], 1);
    }
    const std::uint32_t tableData = r.dataEntry(0, static_cast<std::uint32_t>(table.size()));
    // One language directory per group, with ids 1 to `groups` in order, all pointing at
    // tableData, so the table is stored only once.
    for (std::uint32_t g = 0; g < groups; ++g) {
        const std::uint32_t language = r.directory(1);
        r.entry(language, 0, 0, tableData);
        r.entry(icons, g, g + 1, kDirectory | language);
    }
    // Placing the data grows the buffer: take each address before writing it.
    const std::uint32_t imageAt = kSection + r.data(image);
    const std::uint32_t tableAt = kSection + r.data(table);
    putU32(&r.bytes[imageData], imageAt);
    putU32(&r.bytes[tableData], tableAt);
    return peWithResources(r.bytes);
}

std::vector<std::uint8_t> icoEntriesOnOneBlock(std::uint32_t entries, const std::vector<std::uint8_t>& image) {
    // Every entry gives the image's size and one offset, the end of the directory, where the image
    // goes once: 65535 entries put it at 1048566.
    std::vector<std::uint8_t> out(6 + 16ull * entries, 0);
    putU16(&out[2], 1);
    putU16(&out[4], static_cast<std::uint16_t>(entries));
    for (std::uint32_t i = 0; i < entries; ++i) {
        putU32(&out[6 + 16 * i + 8], static_cast<std::uint32_t>(image.size()));
        putU32(&out[6 + 16 * i + 12], static_cast<std::uint32_t>(out.size()));
    }
    out.insert(out.end(), image.begin(), image.end());
    return out;
}

std::vector<std::uint8_t> aniRepeatingFrame(const std::vector<std::uint8_t>& frame, std::uint32_t steps) {
    std::vector<std::uint8_t> out;
    auto text = [&](const char* id) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(id[i]));
    };
    auto u32 = [&](std::uint32_t v) {
        out.resize(out.size() + 4);
        putU32(&out[out.size() - 4], v);
    };
    text("RIFF");
    u32(0);
    text("ACON");
    text("anih");
    u32(36);
    // The header gives its own size 36, one frame and `steps` steps; the seq chunk then names
    // frame 0 `steps` times, so 1000000 steps take 4000000 bytes.
    const std::uint32_t header[9] = {36, 1, steps, 0, 0, 0, 0, 6, 1};
    for (std::uint32_t v : header) u32(v);
    text("seq ");
    u32(4 * steps);
    for (std::uint32_t i = 0; i < steps; ++i) u32(0);
    text("LIST");
    // Counts 'fram', the 8-byte icon chunk header, the frame, and a pad byte when its size is odd,
    // as pushed below.
    u32(static_cast<std::uint32_t>(4 + 8 + frame.size() + (frame.size() & 1)));
    text("fram");
    text("icon");
    u32(static_cast<std::uint32_t>(frame.size()));
    out.insert(out.end(), frame.begin(), frame.end());
    if (frame.size() & 1) out.push_back(0);
    putU32(&out[4], static_cast<std::uint32_t>(out.size() - 8));
    return out;
}

}  // namespace testsupport
