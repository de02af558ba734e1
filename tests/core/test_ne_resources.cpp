/*
 * Builds a small NE icon library in memory: an MZ header pointing at the NE header, a resource
 * table with alignment shift 4, one icon image, one group by id and one by name, and a
 * resident-name table. Tests open copies with TNeResourceReader::OpenMemory after damaging one
 * field each. They cover failures and their texts, offsets and counts that are cut rather than
 * followed, lengths clipped at the file's end, bounded name copies and every truncation of the
 * file.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/NeResources.h"
#include "support/TestSupport.h"

using namespace glyphary;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Grows the buffer when the write would pass its end, then stores the value little-endian.
void put16(Bytes& b, std::size_t at, std::uint16_t v) {
    if (b.size() < at + 2) b.resize(at + 2);
    putU16(&b[at], v);
}

// Makes a byte view comparable as a string so a mismatch prints its bytes.
std::string text(ByteView v) { return {v.begin(), v.end()}; }

// A small NE icon library laid out by hand, so that each case can damage one field.
// Alignment shift 4: resource offsets and lengths count 16-byte units.
constexpr std::size_t kNe = 0x40, kTable = 0x80, kIconRecord = 0x8A, kGroupType = 0x96, kGroupRecord = 0x9E,
                      kNamedRecord = 0xAA, kNames = 0xC0, kImage = 0x100, kGroup = 0x120, kNamedGroup = 0x140,
                      kFileSize = 0x160;

// Offset in 16-byte units, length 2 units (32 bytes), a flags word, then the id. An id with bit 15
// set is a number, so 0x8065 reads as 101; otherwise it is the name's offset from the table start.
void record(Bytes& f, std::size_t at, std::size_t offset, std::uint16_t id) {
    put16(f, at, static_cast<std::uint16_t>(offset >> 4));
    put16(f, at + 2, 2);
    put16(f, at + 4, 0x1C30);
    put16(f, at + 6, id);
}

// Writes a length-prefixed name followed by a 16-bit ordinal.
void putName(Bytes& f, std::size_t at, const std::string& name, std::uint16_t ordinal) {
    f[at] = static_cast<std::uint8_t>(name.size());
    std::ranges::copy(name, f.begin() + static_cast<std::ptrdiff_t>(at + 1));
    put16(f, at + 1 + name.size(), ordinal);
}

// A group header with type 1 and one entry at 6, with width and height at 6 and 7 and image id 1
// at 18, so both groups point at icon image 1.
Bytes groupBytes(std::uint8_t width) {
    Bytes g(20);
    put16(g, 2, 1);
    put16(g, 4, 1);
    g[6] = g[7] = width;
    put16(g, 18, 1);
    return g;
}

// Icon image id 1, group id 101 and group "ICONX"; resident names "ICL", "Home", "Tools".
Bytes neLibrary() {
    // Offset 60 holds the NE header's offset; NE+36 and NE+38 give the resource table and the
    // resident names relative to the NE header. The table starts with the shift, then each type's
    // id and record count; the zero left at 0xB6 ends the types.
    Bytes f(kFileSize);
    f[0] = 'M';
    f[1] = 'Z';
    f[60] = kNe;
    f[kNe] = 'N';
    f[kNe + 1] = 'E';
    put16(f, kNe + 36, kTable - kNe);
    put16(f, kNe + 38, kNames - kNe);
    put16(f, kTable, 4);
    put16(f, kTable + 2, kNeTypeIcon);
    put16(f, kTable + 4, 1);
    record(f, kIconRecord, kImage, 0x8001);
    put16(f, kGroupType, kNeTypeGroupIcon);
    put16(f, kGroupType + 2, 2);
    record(f, kGroupRecord, kGroup, 0x8065);
    record(f, kNamedRecord, kNamedGroup, 0xB8 - kTable);
    putName(f, 0xB8, "ICONX", 0);  // resource names follow the type records; no ordinals
    putName(f, kNames, "ICL", 0);
    putName(f, kNames + 6, "Home", 1);
    putName(f, kNames + 13, "Tools", 2);
    // 24 distinct bytes make any wrongly placed slice of the image visible.
    for (std::size_t i = 0; i < 24; ++i) f[kImage + i] = static_cast<std::uint8_t>(0x11 + i);
    std::ranges::copy(groupBytes(16), f.begin() + kGroup);
    std::ranges::copy(groupBytes(32), f.begin() + kNamedGroup);
    return f;
}

std::string nameText(const TResourceName& name) {
    if (const auto* id = std::get_if<std::uint32_t>(&name)) return std::to_string(*id);
    return std::get<std::string>(name);
}

}  // namespace

// Resources are one image and two groups, and their Data points into the file's own bytes.
// IconImage(0x65) fails because 101 is a group id, and CloseExecutable clears both lists.
TEST(NeResources, ReadsTableGroupsImagesAndNames) {
    const Bytes file = neLibrary();
    TNeResourceReader reader;
    ASSERT_TRUE(reader.OpenMemory(file)) << reader.LastError();
    EXPECT_EQ(reader.AlignShift(), 4u);
    EXPECT_EQ(reader.Resources().size(), 3u);

    const auto groups = reader.IconGroups();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(nameText(groups[0].Name), "101");
    EXPECT_EQ(nameText(groups[1].Name), "ICONX");
    // Each resource spans its aligned length: the 20-byte group and its padding.
    EXPECT_EQ(groups[0].Data.size(), 32u);
    EXPECT_EQ(groups[0].Data.data(), file.data() + kGroup);
    EXPECT_EQ(groups[1].Data.data(), file.data() + kNamedGroup);

    const auto image = reader.IconImage(1);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->data(), file.data() + kImage);
    EXPECT_EQ(image->size(), 32u);
    EXPECT_FALSE(reader.IconImage(0x65));  // a group's id is no image id

    EXPECT_EQ(reader.ResidentNames(), (std::vector<std::string>{"ICL", "Home", "Tools"}));

    reader.CloseExecutable();
    EXPECT_TRUE(reader.Resources().empty());
    EXPECT_TRUE(reader.ResidentNames().empty());
}

// A missing MZ gives one text and every NE-level fault another. f[62]=0x10 moves the NE offset to
// 0x00100040, past the end, and resizing to 62 cuts the 4-byte field at 60. Shifts above 15 are
// refused.
TEST(NeResources, OpenFailuresGiveTheirTexts) {
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
        const char* error;
    };
    const Case cases[] = {
        {"empty file", [](Bytes& f) { f.clear(); }, "This file is not icon library"},
        {"no MZ", [](Bytes& f) { f[1] = 'X'; }, "This file is not icon library"},
        {"NE offset past the end", [](Bytes& f) { f[62] = 0x10; }, "The file is not icon library"},
        {"NE offset unreadable", [](Bytes& f) { f.resize(62); }, "The file is not icon library"},
        {"no NE signature", [](Bytes& f) { f[kNe + 1] = 'X'; }, "The file is not icon library"},
        {"nonzero value at NE offset 8", [](Bytes& f) { f[kNe + 9] = 1; }, "The file is not icon library"},
        {"cut inside the NE header", [](Bytes& f) { f.resize(kNe + 37); }, "The file is not icon library"},
        {"alignment shift 16", [](Bytes& f) { put16(f, kTable, 16); }, "The file is not icon library"},
        {"alignment shift 0xFFFF", [](Bytes& f) { put16(f, kTable, 0xFFFF); }, "The file is not icon library"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes file = neLibrary();
        c.damage(file);
        TNeResourceReader reader;
        EXPECT_FALSE(reader.OpenMemory(file));
        EXPECT_EQ(reader.LastError(), c.error);
    }

    TNeResourceReader reader;
    const std::string missing = testsupport::TempDir().file("missing.icl");
    EXPECT_FALSE(reader.OpenExecutable(missing));
    EXPECT_EQ(reader.LastError(), "Cannot open file: " + missing);
}

TEST(NeResources, HostileTablesAreCutShortNotFollowed) {
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
        std::size_t groups;
        bool image;
        std::size_t names;
    };
    const Case cases[] = {
        // The icon type then claims every record to the end of the file, groups included.
        {"huge record count", [](Bytes& f) { put16(f, kTable + 4, 0xFFFF); }, 0, true, 3},
        {"no type terminator", [](Bytes& f) { put16(f, 0xB6, 0x8002); }, 2, true, 3},
        {"image offset past the end", [](Bytes& f) { put16(f, kIconRecord, 0xFFFF); }, 2, false, 3},
        {"largest accepted shift moves everything past the end", [](Bytes& f) { put16(f, kTable, 15); }, 0, false, 3},
        {"resource name past the end", [](Bytes& f) { put16(f, kNamedRecord + 6, 0x7FFF); }, 1, true, 3},
        {"resource table where the resident names start", [](Bytes& f) { put16(f, kNe + 36, kNames - kNe); }, 0, false,
         3},
        {"resource table past the end", [](Bytes& f) { put16(f, kNe + 36, 0xFFF0); }, 0, false, 3},
        {"no resident-name table", [](Bytes& f) { put16(f, kNe + 38, 0); }, 2, true, 0},
        {"resident name longer than the file", [](Bytes& f) { f[kNames + 6] = 0xFF; }, 2, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes file = neLibrary();
        c.damage(file);
        TNeResourceReader reader;
        ASSERT_TRUE(reader.OpenMemory(file)) << reader.LastError();
        EXPECT_EQ(reader.IconGroups().size(), c.groups);
        EXPECT_EQ(reader.IconImage(1).has_value(), c.image);
        EXPECT_EQ(reader.ResidentNames().size(), c.names);
    }
}

// A length of 0xFFFF units is clipped to the file's end: 0x160 - 0x140 leaves 32 bytes.
TEST(NeResources, LengthsPastTheEndAreCutAtTheEnd) {
    Bytes file = neLibrary();
    put16(file, kNamedRecord + 2, 0xFFFF);
    TNeResourceReader reader;
    ASSERT_TRUE(reader.OpenMemory(file));
    const auto groups = reader.IconGroups();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[1].Data.size(), kFileSize - kNamedGroup);
}

TEST(NeResources, NamesSharedByManyRecordsAreBounded) {
    // 100 icon records named by one 255-byte string: a copy of the name for each of them
    // would need many times the file's size.
    constexpr std::size_t kCount = 100, kName = kIconRecord + 12 * kCount + 2;
    Bytes file = neLibrary();
    put16(file, kNe + 38, 0);
    put16(file, kTable + 4, kCount);
    for (std::size_t i = 0; i < kCount; ++i) record(file, kIconRecord + 12 * i, kImage, kName - kTable);
    put16(file, kIconRecord + 12 * kCount, 0);
    file.resize(kName + 256);
    putName(file, kName, std::string(255, 'N'), 0);

    TNeResourceReader reader;
    ASSERT_TRUE(reader.OpenMemory(file));
    EXPECT_GT(reader.Resources().size(), 0u);
    EXPECT_LT(reader.Resources().size(), kCount);
    EXPECT_LE(reader.Resources().size() * 255, 2 * file.size());
}

// Each prefix of the file from 0 bytes up is opened. Prefixes that open may give at most 2 groups,
// resource data equal to the full file's bytes at the same offset, and resident names that start
// the full list in order.
TEST(NeResources, EveryTruncationFailsCleanlyOrGivesTrueData) {
    const Bytes full = neLibrary();
    for (std::size_t size = 0; size <= full.size(); ++size) {
        const Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(size));
        TNeResourceReader reader;
        if (!reader.OpenMemory(cut)) continue;
        ASSERT_LE(reader.IconGroups().size(), 2u);
        for (const TNeResource& r : reader.Resources())
            EXPECT_EQ(text(r.Data), text(ByteView(full).subspan(r.Data.data() - cut.data(), r.Data.size())));
        for (std::size_t i = 0; i < reader.ResidentNames().size(); ++i)
            EXPECT_EQ(reader.ResidentNames()[i], (std::vector<std::string>{"ICL", "Home", "Tools"})[i]);
    }
}
