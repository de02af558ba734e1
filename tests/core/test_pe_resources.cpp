/*
 * Tests the PE resource reader against hand-built executables, damaged copies of them, every
 * truncation of one, real resource-compiler and linker output, and a shared corpus checked against
 * wrestool. resourceSection lays out a three-level directory (type, id, language) by byte offset.
 * makePe wraps it in minimal MZ and PE headers with one section at RVA 0x1000 and file offset
 * 0x200. Each case then overwrites single fields, so one broken field can be traced to one
 * outcome. The cross-tool and corpus tests depend on external programs: they skip, or skip their
 * byte comparisons, when those programs are absent.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "core/NeResources.h"
#include "core/PeResources.h"
#include "support/TestSupport.h"

using namespace glyphary;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Both writers grow the buffer, zero-filled, when the field lies past its end, so cases may write
// beyond the current size.
void put16(Bytes& b, std::size_t at, std::uint16_t v) {
    if (b.size() < at + 2) b.resize(at + 2);
    putU16(&b[at], v);
}
void put32(Bytes& b, std::size_t at, std::uint32_t v) {
    if (b.size() < at + 4) b.resize(at + 4);
    putU32(&b[at], v);
}

// Byte ranges become strings so gtest prints readable diffs when a comparison fails.
std::string text(ByteView v) { return {v.begin(), v.end()}; }
std::string text(const Bytes& v) { return {v.begin(), v.end()}; }

// A resource section laid out by hand, so that each case can damage one field. Offsets are
// from the section start; the section is at RVA 0x1000 and file offset 0x200.
constexpr std::uint32_t kRva = 0x1000;
// Equals the size of makePe's header block, so the appended section begins exactly at its
// PointerToRawData.
constexpr std::size_t kRaw = 0x200;
// The high bit of an entry's target marks a subdirectory; without it the target is a 16-byte data
// entry. In a name field the same bit marks a string name.
constexpr std::uint32_t kDir = 0x80000000u;
// Layout: root directory at 0x00 with entries at 0x10 and 0x18; icon-type directory at 0x20;
// group-type directory at 0x38; language directories at 0x50 and 0x70; data entries 16 bytes apart
// from 0x88. The two 24-byte images sit at 0xC0 and 0xE0, the 20-byte group at 0x100, and string
// names at 0x120.
constexpr std::size_t kRootGroupEntry = 0x18, kIconLangDir = 0x50, kIconLangEntry = 0x60, kGroupDir = 0x38,
                      kGroupIdEntry = 0x48, kGroupLangDir = 0x70, kGroupLangEntry = 0x80, kIconDataEntry = 0x88,
                      kGroupDataEntry = 0xA8, kImageA = 0xC0, kImageB = 0xE0, kGroup = 0x100, kNameArea = 0x120,
                      kSectionSize = 0x140;

// Writes only the named and id entry counts at +12 and +14 of the 16-byte directory header; its
// entries follow at +16, and every other header field stays zero.
void directory(Bytes& s, std::size_t at, std::uint16_t named, std::uint16_t ids) {
    put16(s, at + 12, named);
    put16(s, at + 14, ids);
}
// Writes an 8-byte directory entry. It is also reused for data entries, whose first two fields are
// the data RVA and size.
void entry(Bytes& s, std::size_t at, std::uint32_t name, std::uint32_t target) {
    put32(s, at, name);
    put32(s, at + 4, target);
}

// Bytes run seed, seed+1, and so on, so images built from different seeds never compare equal.
Bytes image(std::uint8_t seed) {
    Bytes b(24);
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(seed + i);
    return b;
}

// Group directory with one entry: type 1 at 2, count 1 at 4, then a 14-byte entry from 6 with
// width and height 1, planes 1, 32 bits, the image size at 14 and the image id at 18, for 6+14 =
// 20 bytes.
Bytes groupDirectory(std::uint16_t imageId, std::uint32_t imageSize) {
    Bytes g(20);
    put16(g, 2, 1);
    put16(g, 4, 1);
    g[6] = g[7] = 1;
    put16(g, 10, 1);
    put16(g, 12, 32);
    put32(g, 14, imageSize);
    put16(g, 18, imageId);
    return g;
}

// Root: icon images (type 3) and icon groups (type 14). Icon id 1 has a second language
// (image B) written but not counted; group id 7 refers to icon 1.
Bytes resourceSection() {
    // The root holds two id entries in order, type 3 then type 14; RootEntries and
    // EntryOperationsFollowTheThreeLevels depend on that order.
    Bytes s(kSectionSize);
    directory(s, 0x00, 0, 2);
    entry(s, 0x10, 3, kDir | 0x20);
    entry(s, kRootGroupEntry, 14, kDir | kGroupDir);
    directory(s, 0x20, 0, 1);
    entry(s, 0x30, 1, kDir | kIconLangDir);
    directory(s, kGroupDir, 0, 1);
    entry(s, kGroupIdEntry, 7, kDir | kGroupLangDir);
    directory(s, kIconLangDir, 0, 1);
    entry(s, kIconLangEntry, 0x409, kIconDataEntry);
    // Written at 0x68 but the directory at 0x50 counts only one entry, so the 0x407 language stays
    // hidden unless a case raises the count.
    entry(s, kIconLangEntry + 8, 0x407, kIconDataEntry + 0x10);
    directory(s, kGroupLangDir, 0, 1);
    entry(s, kGroupLangEntry, 0x409, kGroupDataEntry);
    // Data entries hold RVAs, not section offsets, so the reader must map each one through the
    // section table (0x10C0 maps to file offset 0x2C0).
    entry(s, kIconDataEntry, kRva + kImageA, 24);
    entry(s, kIconDataEntry + 0x10, kRva + kImageB, 24);
    entry(s, kGroupDataEntry, kRva + kGroup, 20);
    std::ranges::copy(image(0x11), s.begin() + kImageA);
    std::ranges::copy(image(0x41), s.begin() + kImageB);
    std::ranges::copy(groupDirectory(1, 24), s.begin() + kGroup);
    return s;
}

// Defaults describe an ordinary PE32 with a .rsrc section and a sized resource data directory;
// each case overrides one aspect.
struct PeLayout {
    bool pe64 = false;
    std::string sectionName = ".rsrc";
    bool dataDirectory = true;
    std::uint32_t directorySize = kSectionSize;
};

// kPe is the value written at offset 60. After the 4-byte signature come the machine field and the
// section count at +6, the optional-header size at +20, and the optional header at +24.
constexpr std::size_t kPe = 0x40, kSectionCount = kPe + 6, kOptionalHeaderSize = kPe + 20, kOptional = kPe + 24;

Bytes makePe(const Bytes& section, const PeLayout& layout = {}) {
    Bytes f(kRaw);
    f[0] = 'M';
    f[1] = 'Z';
    put32(f, 60, kPe);
    f[kPe] = 'P';
    f[kPe + 1] = 'E';
    // 0x8664 and 0x014C are the x64 and i386 machine codes; the magic below (0x20B or 0x10B)
    // selects the PE32+ or PE32 optional-header layout.
    put16(f, kPe + 4, layout.pe64 ? 0x8664 : 0x014C);
    put16(f, kSectionCount, 1);
    // 224 and 240 are the optional-header sizes with 16 data directories.
    const std::uint16_t optionalSize = layout.pe64 ? 240 : 224;
    put16(f, kOptionalHeaderSize, optionalSize);
    put16(f, kOptional, layout.pe64 ? 0x020B : 0x010B);
    // Data directories begin 96 (PE32) or 112 (PE32+) bytes into the optional header; the 4 bytes
    // just before them hold their count, here 16.
    const std::size_t directories = kOptional + (layout.pe64 ? 112 : 96);
    put32(f, directories - 4, 16);
    if (layout.dataDirectory) {
        // The resource directory is index 2, so its RVA and size lie at +16 and +20.
        put32(f, directories + 16, kRva);
        put32(f, directories + 20, layout.directorySize);
    }
    // The section header follows the optional header. It ends at 0x140 (PE32) or 0x150 (PE32+),
    // inside the 0x200 header block. Its virtual size, RVA, raw size and raw offset sit at +8,
    // +12, +16 and +20.
    const std::size_t header = kOptional + optionalSize;
    std::ranges::copy(layout.sectionName, f.begin() + header);
    put32(f, header + 8, kSectionSize);
    put32(f, header + 12, kRva);
    put32(f, header + 16, kSectionSize);
    put32(f, header + 20, kRaw);
    f.insert(f.end(), section.begin(), section.end());
    return f;
}

// Renders id names in decimal so ids and string names compare as text.
std::string nameText(const TResourceName& name) {
    if (const auto* id = std::get_if<std::uint32_t>(&name)) return std::to_string(*id);
    return std::get<std::string>(name);
}

// Image ids listed in a group directory.
std::vector<std::uint16_t> groupImageIds(ByteView group) {
    // Group header count at 4; each 14-byte entry starts at 6 and keeps its id at +12, so entry
    // 0's id is at 18. Ids lying past the data are dropped rather than failing.
    const ByteReader r(group);
    std::vector<std::uint16_t> ids;
    const std::uint16_t count = r.u16(4).value_or(0);
    for (std::uint16_t i = 0; i < count; ++i)
        if (auto id = r.u16(6 + 14u * i + 12)) ids.push_back(*id);
    return ids;
}

}  // namespace

// Covers both optional-header formats, the lookup by data directory whatever the section's name,
// and the fallback to a section named .rsrc when there is no data directory.
TEST(PeResources, FindsGroupsAndImagesInEveryHeaderLayout) {
    struct Case {
        const char* what;
        PeLayout layout;
        bool found;
    };
    const Case cases[] = {
        {"PE32 with .rsrc", {}, true},
        {"PE32+ with .rsrc", {.pe64 = true}, true},
        {"PE32+ resources in a section of another name", {.pe64 = true, .sectionName = ".icons"}, true},
        {"resource directory size 0", {.pe64 = true, .sectionName = ".icons", .directorySize = 0}, true},
        {"no data directory: .RSRC found by name", {.sectionName = ".RSRC", .dataDirectory = false}, true},
        {"no data directory, no .rsrc", {.pe64 = true, .sectionName = ".icons", .dataDirectory = false}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes file = makePe(resourceSection(), c.layout);
        TPeResourceReader reader;
        ASSERT_EQ(reader.OpenMemory(file), c.found) << reader.LastError();
        if (!c.found) {
            EXPECT_EQ(reader.LastError(), "没找到PE文件的资源");
            continue;
        }
        // Exactly one group exists, id 7; IconImage must resolve id 1 through type 3 and return
        // image A, while id 2 is absent.
        ASSERT_EQ(reader.IconGroups().size(), 1u);
        EXPECT_EQ(nameText(reader.IconGroups()[0].Name), "7");
        EXPECT_EQ(text(reader.IconGroups()[0].Data), text(groupDirectory(1, 24)));
        ASSERT_TRUE(reader.IconImage(1));
        EXPECT_EQ(text(*reader.IconImage(1)), text(image(0x11)));
        EXPECT_FALSE(reader.IconImage(2));
    }
}

// Each case damages a fresh copy of a good PE32. The expected text separates a missing MZ, a
// broken PE header and missing resources.
TEST(PeResources, OpenFailuresGiveTheirTexts) {
    const Bytes good = makePe(resourceSection());
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
        const char* error;
    };
    const Case cases[] = {
        {"empty file", [](Bytes& f) { f.clear(); }, "未能识识的文件格式"},
        {"no MZ", [](Bytes& f) { f[0] = 'Z'; }, "未能识识的文件格式"},
        {"only MZ", [](Bytes& f) { f.resize(2); }, "非Win32可执行文件"},
        {"PE offset past the end", [](Bytes& f) { put32(f, 60, 0x10000); }, "非Win32可执行文件"},
        {"PE offset near 4 GiB", [](Bytes& f) { put32(f, 60, 0xFFFFFFFE); }, "非Win32可执行文件"},
        {"cut inside the file header", [](Bytes& f) { f.resize(kPe + 20); }, "非Win32可执行文件"},
        {"wrong PE signature", [](Bytes& f) { f[kPe + 3] = 1; }, "非Win32可执行文件"},
        {"no sections", [](Bytes& f) { put16(f, kSectionCount, 0); }, "没找到PE文件的资源"},
        {"section table past the end", [](Bytes& f) { put16(f, kOptionalHeaderSize, 0xFFFF); }, "没找到PE文件的资源"},
        {"cut inside the resource root", [](Bytes& f) { f.resize(kRaw + 8); }, "没找到PE文件的资源"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes file = good;
        c.damage(file);
        TPeResourceReader reader;
        EXPECT_FALSE(reader.OpenMemory(file));
        EXPECT_EQ(reader.LastError(), c.error);
        // A failed open must leave no entries behind.
        EXPECT_TRUE(reader.RootEntries().empty());
    }

    // A resource directory that lies outside every section is not taken, and without a
    // section called .rsrc there is nothing else to find.
    Bytes elsewhere = makePe(resourceSection(), {.sectionName = ".data"});
    // PE32 data directories start at kOptional + 96; +16 is the resource RVA, moved to 0x9000,
    // outside the only section at 0x1000 to 0x1140.
    put32(elsewhere, kOptional + 96 + 16, 0x9000);
    TPeResourceReader reader;
    EXPECT_FALSE(reader.OpenMemory(elsewhere));
    EXPECT_EQ(reader.LastError(), "没找到PE文件的资源");

    // Opening a nonexistent path reports that path appended to the error text.
    const std::string missing = testsupport::TempDir().file("missing.exe");
    EXPECT_FALSE(reader.OpenExecutable(missing));
    EXPECT_EQ(reader.LastError(), "不能打开文件:" + missing);
}

// Every case must still open. Broken links drop only what they lead to: loops, wrong levels,
// out-of-range data and bad names lose the group but keep icon 1, and an icon data RVA outside
// every section loses only the icon.
TEST(PeResources, HostileDirectoriesAreSkippedNotFollowed) {
    // Maps a section offset to its file offset.
    auto at = [](std::size_t sectionOffset) { return kRaw + sectionOffset; };
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
        std::size_t groups;
        bool icon;
    };
    const Case cases[] = {
        {"group type points to the root", [&](Bytes& f) { put32(f, at(kRootGroupEntry + 4), kDir); }, 0, true},
        {"group type points to the icon type's directory",
         [&](Bytes& f) { put32(f, at(kRootGroupEntry + 4), kDir | 0x20); }, 0, true},
        {"group type points to data", [&](Bytes& f) { put32(f, at(kRootGroupEntry + 4), kGroupDataEntry); }, 0, true},
        {"group id points back to the root", [&](Bytes& f) { put32(f, at(kGroupIdEntry + 4), kDir); }, 0, true},
        {"language level nests a fourth level",
         [&](Bytes& f) { put32(f, at(kGroupLangEntry + 4), kDir | kGroupLangDir); }, 0, true},
        {"empty language directory", [&](Bytes& f) { put16(f, at(kGroupLangDir + 14), 0); }, 0, true},
        {"huge counts in the root", [&](Bytes& f) { put32(f, at(12), 0xFFFFFFFF); }, 1, true},
        {"huge counts in the group directory", [&](Bytes& f) { put32(f, at(kGroupDir + 12), 0xFFFFFFFF); }, 1, true},
        {"section count larger than the table", [&](Bytes& f) { put16(f, kSectionCount, 0xFFFF); }, 1, true},
        {"group data outside every section", [&](Bytes& f) { put32(f, at(kGroupDataEntry), 0x9000); }, 0, true},
        {"group data in the headers", [&](Bytes& f) { put32(f, at(kGroupDataEntry), 0x40); }, 0, true},
        {"group data size past the section", [&](Bytes& f) { put32(f, at(kGroupDataEntry + 4), 0xFFFFFFFF); }, 0, true},
        {"group data address near 4 GiB", [&](Bytes& f) { put32(f, at(kGroupDataEntry), 0xFFFFFFF0); }, 0, true},
        {"icon data outside every section", [&](Bytes& f) { put32(f, at(kIconDataEntry), 0x9000); }, 1, false},
        {"group name past the end", [&](Bytes& f) { put32(f, at(kGroupIdEntry), 0xFFFFFF00); }, 0, true},
        {"group name longer than the file",
         [&](Bytes& f) {
             // A string name at 0x120 that claims 0xFFFF UTF-16 units, far more than the file
             // holds.
             put32(f, at(kGroupIdEntry), kDir | kNameArea);
             put16(f, at(kNameArea), 0xFFFF);
         },
         0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes file = makePe(resourceSection());
        c.damage(file);
        TPeResourceReader reader;
        // The open has to succeed despite each damage.
        ASSERT_TRUE(reader.OpenMemory(file)) << reader.LastError();
        EXPECT_EQ(reader.IconGroups().size(), c.groups);
        EXPECT_EQ(reader.IconImage(1).has_value(), c.icon);
    }
}

// Each name is 1000 units, 2000 bytes. The file is 0x200 + 0x350 + 2 + 2000 = 3362 bytes. All 64
// names would give 64000 bytes, but the bound of 2 * 3362 = 6724 allows at most six groups.
TEST(PeResources, NamesSharedByManyGroupsAreBounded) {
    // 64 groups named by one 1000-character string: converting the name for each of them
    // would need many times the file's size.
    constexpr std::size_t kCount = 64, kLength = 1000, kManyDir = kSectionSize, kLongName = kManyDir + 16 + 8 * kCount;
    Bytes section = resourceSection();
    // Redirects the group type to a new directory of 64 named entries, all pointing at one name
    // and at the existing language directory.
    put32(section, kRootGroupEntry + 4, kDir | kManyDir);
    directory(section, kManyDir, kCount, 0);
    for (std::size_t i = 0; i < kCount; ++i)
        entry(section, kManyDir + 16 + 8 * i, kDir | kLongName, kDir | kGroupLangDir);
    put16(section, kLongName, kLength);
    for (std::size_t i = 0; i < kLength; ++i) put16(section, kLongName + 2 + 2 * i, 'A');
    const Bytes file = makePe(section);

    TPeResourceReader reader;
    ASSERT_TRUE(reader.OpenMemory(file));
    std::size_t nameBytes = 0;
    for (const TIconGroupResource& group : reader.IconGroups()) {
        EXPECT_EQ(std::get<std::string>(group.Name), std::string(kLength, 'A'));
        nameBytes += kLength;
    }
    EXPECT_GT(reader.IconGroups().size(), 0u);
    EXPECT_LT(reader.IconGroups().size(), kCount);
    EXPECT_LE(nameBytes, 2 * file.size());
}

// Uses PE32+ and tries every length from 0 bytes to the whole file. A cut file may fail to open or
// yield less, but anything it yields must be the true bytes.
TEST(PeResources, EveryTruncationFailsCleanlyOrGivesTrueData) {
    const Bytes full = makePe(resourceSection(), {.pe64 = true});
    for (std::size_t size = 0; size <= full.size(); ++size) {
        const Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(size));
        TPeResourceReader reader;
        if (!reader.OpenMemory(cut)) continue;
        ASSERT_LE(reader.IconGroups().size(), 1u);
        if (!reader.IconGroups().empty()) {
            EXPECT_EQ(text(reader.IconGroups()[0].Data), text(groupDirectory(1, 24)));
        }
        if (auto icon = reader.IconImage(1)) {
            EXPECT_EQ(text(*icon), text(image(0x11)));
        }
    }
}

TEST(PeResources, IconWithTwoLanguagesGivesTheFirst) {
    Bytes section = resourceSection();
    // Raising the count exposes the 0x407 entry with image B; the reader must still return the
    // first listed language's image A.
    put16(section, kIconLangDir + 14, 2);
    const Bytes file = makePe(section);
    TPeResourceReader reader;
    ASSERT_TRUE(reader.OpenMemory(file));
    EXPECT_EQ(text(*reader.IconImage(1)), text(image(0x11)));
}

TEST(PeResources, StringNamesBecomeUtf8) {
    Bytes section = resourceSection();
    // The id entry becomes a string name stored at 0x120 as a 16-bit unit count followed by
    // UTF-16LE units.
    put32(section, kGroupIdEntry, kDir | kNameArea);
    // "Ä", U+1F600 as a surrogate pair, then a lone high surrogate.
    const std::uint16_t units[] = {0x00C4, 0xD83D, 0xDE00, 0xD800};
    put16(section, kNameArea, 4);
    for (std::size_t i = 0; i < 4; ++i) put16(section, kNameArea + 2 + 2 * i, units[i]);
    const Bytes file = makePe(section);
    TPeResourceReader reader;
    ASSERT_TRUE(reader.OpenMemory(file));
    ASSERT_EQ(reader.IconGroups().size(), 1u);
    // The trailing lone high surrogate becomes U+FFFD, while the pair combines into one code
    // point.
    EXPECT_EQ(std::get<std::string>(reader.IconGroups()[0].Name), "\u00C4\U0001F600\uFFFD");
}

// root[1] is type 14 because entries keep directory order. The id entry reports the data of its
// first language: it is not a directory, and it has size 20. The language level below it has no
// further entries.
TEST(PeResources, EntryOperationsFollowTheThreeLevels) {
    const Bytes file = makePe(resourceSection());
    TPeResourceReader reader;
    ASSERT_TRUE(reader.OpenMemory(file));
    const auto root = reader.RootEntries();
    ASSERT_EQ(root.size(), 2u);
    int type = TPeResourceReader::kTypeTop;
    TPeResourceReader::EntryType(root[1], type);
    EXPECT_EQ(type, 14);
    EXPECT_TRUE(reader.ChildIsDirectory(root[1]));
    EXPECT_EQ(reader.EntryDataSize(root[1]), 0u);

    const auto ids = reader.DirectoryEntries(root[1]);
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(reader.EntryName(ids[0]), TResourceName{7u});
    EXPECT_FALSE(reader.ChildIsDirectory(ids[0]));
    EXPECT_EQ(reader.EntryDataSize(ids[0]), 20u);
    EXPECT_EQ(text(*reader.EntryData(ids[0])), text(groupDirectory(1, 24)));
    EXPECT_TRUE(reader.DirectoryEntries(reader.DirectoryEntries(ids[0])[0]).empty());

    // Closing clears everything the open produced.
    reader.CloseExecutable();
    EXPECT_TRUE(reader.RootEntries().empty());
    EXPECT_TRUE(reader.IconGroups().empty());
}

// The type is set only while it still holds kTypeTop, and only from an id field below 17. Ids 17
// and 301, a field with the high bit set, and an already-set type 14 all leave it unchanged.
TEST(PeResources, EntryTypeIsSetOnlyAtTheTopBelow17) {
    struct Case {
        std::uint32_t nameField;
        int before;
        int after;
    };
    constexpr int top = TPeResourceReader::kTypeTop;
    const Case cases[] = {
        {3, top, 3}, {16, top, 16}, {17, top, top}, {301, top, top}, {kDir | 0x20, top, top}, {5, 14, 14},
    };
    for (const Case& c : cases) {
        int type = c.before;
        TPeResourceReader::EntryType({c.nameField, 0}, type);
        EXPECT_EQ(type, c.after) << c.nameField;
    }
}

// Fixtures from the cross tools: what a resource compiler and linker really write.
namespace {

// Fixture script inside the source tree, located through the build-time GLYPHARY_SOURCE_DIR macro.
const std::filesystem::path kFixtureScript = std::filesystem::path(GLYPHARY_SOURCE_DIR) / "scripts" / "make-pe-fixture";

// Uses the shell's command -v exit status; output is discarded.
bool haveTool(const std::string& tool) { return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0; }

// True only when the shell command exits with status 0; all output is discarded.
bool run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// The image blocks of an ICO file, in directory order.
std::vector<std::string> icoImages(const std::filesystem::path& path) {
    // ICO header count at 4, then 16-byte entries from 6 with the image size at +8 and its file
    // offset at +12.
    const Bytes ico = testsupport::readFile(path);
    const ByteReader r(ico);
    std::vector<std::string> images;
    for (std::uint16_t i = 0; i < r.u16(4).value_or(0); ++i) {
        const std::uint64_t e = 6 + 16u * i;
        images.push_back(text(*r.slice(*r.u32(e + 12), *r.u32(e + 8))));
    }
    return images;
}

}  // namespace

// Skipped unless the mingw-w64 resource compiler, linker and python3 are on the path.
TEST(PeResources, CrossToolFixtures) {
    if (!haveTool("x86_64-w64-mingw32-windres") || !haveTool("x86_64-w64-mingw32-ld") || !haveTool("python3"))
        GTEST_SKIP() << "mingw-w64 binutils or python3 missing";
    testsupport::TempDir dir;
    const std::string script = kFixtureScript.string();
    // Four ICO files, each made with a distinct seed, feed the resource script below.
    ASSERT_TRUE(run(script + " ico " + dir.file("main.ico") + " 16 8 --seed 1"));
    ASSERT_TRUE(run(script + " ico " + dir.file("zeta.ico") + " 4 --seed 2"));
    ASSERT_TRUE(run(script + " ico " + dir.file("one.ico") + " 8 --seed 3"));
    ASSERT_TRUE(run(script + " ico " + dir.file("eins.ico") + " 4 --seed 4"));
    std::ofstream(dir.file("icons.rc")) << "LANGUAGE 9, 1\n"
                                           "Zeta ICON \"zeta.ico\"\n"
                                           "MainIcon ICON \"main.ico\"\n"
                                           "1 ICON \"one.ico\"\n"
                                           "LANGUAGE 7, 1\n"
                                           "1 ICON \"eins.ico\"\n";
    // Named groups come first, sorted and upper-cased by the compiler; group 1 exists in
    // English and German, and German (0x407) is its first language.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"MAINICON", "main.ico"}, {"ZETA", "zeta.ico"}, {"1", "eins.ico"}};

    struct Case {
        const char* options;
        bool found;
    };
    // Options mirror the hand-built layouts of FindsGroupsAndImagesInEveryHeaderLayout, including
    // the one case where nothing is found.
    const Case cases[] = {
        {"", true},
        {"--section-name .icons", true},
        {"--zero-resource-size", true},
        {"--section-name .icons --zero-resource-size", true},
        {"--no-resource-directory", true},
        {"--no-resource-directory --section-name .icons", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        const std::string exe = dir.file("icons.exe");
        // Each case rebuilds the same executable path with its own options.
        ASSERT_TRUE(run(script + " exe " + dir.file("icons.rc") + " " + exe + " " + c.options));
        TPeResourceReader reader;
        ASSERT_EQ(reader.OpenExecutable(exe), c.found) << reader.LastError();
        if (!c.found) continue;
        ASSERT_EQ(reader.IconGroups().size(), expected.size());
        for (std::size_t g = 0; g < expected.size(); ++g) {
            const TIconGroupResource& group = reader.IconGroups()[g];
            EXPECT_EQ(nameText(group.Name), expected[g].first);
            // Group entry i must match the i-th image block of the ICO file the group came from.
            const auto images = icoImages(dir.path() / expected[g].second);
            const auto ids = groupImageIds(group.Data);
            ASSERT_EQ(ids.size(), images.size());
            for (std::size_t i = 0; i < ids.size(); ++i) {
                ASSERT_TRUE(reader.IconImage(ids[i])) << ids[i];
                EXPECT_EQ(text(*reader.IconImage(ids[i])), images[i]);
            }
        }
    }
}

// The shared corpus against what wrestool reports and extracts. NE files are checked here too,
// so that both readers are held to the same comparison.
namespace {

// One manifest row: a path and the group count wrestool found.
struct CorpusFile {
    std::string path;  // relative to the corpus folder
    std::size_t wrestoolGroups;
};

// Keeps rows of kind pe32, pe64 or ne that carry a group_icons= field. The count starts 12
// characters after the field, and stoul stops at the first non-digit.
std::vector<CorpusFile> corpusExecutables() {
    std::ifstream manifest(testsupport::corpusDir() / "MANIFEST.tsv");
    std::vector<CorpusFile> files;
    std::string line;
    while (std::getline(manifest, line)) {
        std::istringstream fields(line);
        std::string path, kind;
        std::getline(fields, path, '\t');
        std::getline(fields, kind, '\t');
        const auto count = line.find("group_icons=");
        if ((kind == "pe32" || kind == "pe64" || kind == "ne") && count != std::string::npos)
            files.push_back({path, std::stoul(line.substr(count + 12))});
    }
    return files;
}

// What the file yields: its groups by name, and a lookup of images by id.
struct Found {
    bool opened = false;
    std::vector<std::pair<TResourceName, ByteView>> groups;
    // Captures the reader by reference, so the caller must keep both readers alive while Found is
    // used.
    std::function<std::optional<ByteView>(std::uint16_t)> image;
};

// Kind "ne" selects the NE reader; every other kind goes to the PE reader.
Found readExecutable(const std::string& kind, const std::string& path, TPeResourceReader& pe, TNeResourceReader& ne) {
    Found found;
    if (kind == "ne") {
        found.opened = ne.OpenExecutable(path);
        for (const TNeResource& g : ne.IconGroups()) found.groups.emplace_back(g.Name, g.Data);
        found.image = [&ne](std::uint16_t id) { return ne.IconImage(id); };
    } else {
        found.opened = pe.OpenExecutable(path);
        for (const TIconGroupResource& g : pe.IconGroups()) found.groups.emplace_back(g.Name, g.Data);
        found.image = [&pe](std::uint16_t id) { return pe.IconImage(id); };
    }
    return found;
}

// One raw resource as wrestool extracts it; empty when it extracts nothing or several.
std::string wrestoolExtract(const std::string& path, int type, const TResourceName& name) {
    // A fresh temp directory per call means exactly one file appears on success. Ids are passed
    // with a "-" prefix, strings with "+".
    testsupport::TempDir out;
    const std::string selector =
        std::holds_alternative<std::uint32_t>(name) ? "-" + nameText(name) : "+" + nameText(name);
    // The exit status is ignored; a failed extraction shows up as zero files and so as an empty
    // string.
    run("wrestool -x --raw --type=" + std::to_string(type) + " '--name=" + selector + "' -o " + out.path().string() +
        "/ '" + path + "'");
    std::vector<std::filesystem::path> files(std::filesystem::directory_iterator(out.path()), {});
    return files.size() == 1 ? text(testsupport::readFile(files[0])) : std::string();
}

}  // namespace

// Group counts must match the manifest's wrestool count unless listed below. Byte-level agreement
// of groups (type 14) and images (type 3) is checked only when wrestool is installed.
TEST(ExecutableCorpus, GroupsAndImagesAgreeWithWrestool) {
    // Where wrestool gives up and the readers still find icons.
    const std::map<std::string, std::size_t> moreThanWrestool = {
        // The resource data directory's size field is 0; the directory itself is intact.
        {"pe32/r2__pe_resource_icon.exe", 1},
    };
    const bool haveWrestool = haveTool("wrestool");
    const auto files = corpusExecutables();
    // Guards against a missing or empty manifest passing without checking anything.
    ASSERT_GE(files.size(), 40u);
    for (const CorpusFile& file : files) {
        SCOPED_TRACE(file.path);
        // The first path component, such as pe32, names the kind.
        const std::string kind = file.path.substr(0, file.path.find('/'));
        const std::string path = (testsupport::corpusDir() / file.path).string();
        TPeResourceReader pe;
        TNeResourceReader ne;
        const Found found = readExecutable(kind, path, pe, ne);
        const auto more = moreThanWrestool.find(file.path);
        EXPECT_EQ(found.groups.size(), more != moreThanWrestool.end() ? more->second : file.wrestoolGroups);
        // An open is required only when wrestool found groups; files without groups may fail to
        // open.
        if (file.wrestoolGroups > 0) {
            EXPECT_TRUE(found.opened);
        }
        if (!haveWrestool || file.wrestoolGroups == 0) continue;

        for (const auto& [name, data] : found.groups) {
            SCOPED_TRACE("group " + nameText(name));
            EXPECT_EQ(text(data), wrestoolExtract(path, 14, name));
            for (std::uint16_t id : groupImageIds(data)) {
                const auto image = found.image(id);
                ASSERT_TRUE(image) << "image " << id;
                EXPECT_EQ(text(*image), wrestoolExtract(path, 3, TResourceName{std::uint32_t{id}})) << "image " << id;
            }
        }
    }
}
