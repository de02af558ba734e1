/*
 * Tests the icon library writer and reader. It checks the byte layout of a one-icon PE file, and a
 * save-and-load round trip that keeps blocks, order and names and, when wrestool is installed,
 * matches what that tool extracts. It also covers failed saves that keep the old file, generated
 * names, refused non-library files, the length-prefixed name list, and the icon, image and size
 * limits checked before writing.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "core/Icl.h"
#include "core/IcoReader.h"
#include "core/PngImage.h"
#include "support/IconFixtures.h"
#include "support/TestSupport.h"

using namespace glyphary;
using testsupport::iconBlock;
using testsupport::makeIcon;

namespace {

std::unique_ptr<TKvIcon> iconNamed(std::initializer_list<ImageFormat> formats, const char* name, int seed = 0) {
    auto icon = std::make_unique<TKvIcon>(makeIcon(formats, seed));
    icon->SetName(name);
    return icon;
}

std::vector<const TKvIcon*> pointers(const TKvIconList& list) {
    std::vector<const TKvIcon*> out;
    for (int i = 0; i < list.Count(); ++i) out.push_back(&list.Items(i));
    return out;
}

// Asks the shell through command -v, so a missing tool gives a non-zero status and the optional
// wrestool checks are skipped.
bool haveTool(const char* name) {
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

std::string runOutput(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    ::pclose(pipe);
    return out;
}

}  // namespace

TEST(IclWriter, OneSmallIconGivesTheDocumentedLayout) {
    TKvIconList list;
    list.Add(iconNamed({{32, 32, 4}}, "A"));
    // 744 = 40-byte header + 64-byte 16-colour palette + 512 bytes of 4-bit pixels + 128 bytes of
    // 1-bit mask; the offsets below depend on it.
    ASSERT_EQ(list.Items(0).ImageSize(0), 744u);
    auto file = TKvIcl::BuildLibrary(pointers(list), 739000);
    // The resource section starts at 352 and uses 1003 bytes: directories up to 584, the block up
    // to 1328, a 20-byte group and a 7-byte name list. It is padded to 1008, so the file is 352 +
    // 1008 = 1360 bytes.
    ASSERT_EQ(file.size(), 1360u);
    ByteReader r(file);
    EXPECT_EQ(file[0], 'M');
    // The u32 at 60 points to the PE header at 64; the second argument of BuildLibrary is stored 8
    // bytes into that header.
    EXPECT_EQ(*r.u32(60), 64u);
    EXPECT_EQ(*r.u32(64), 0x4550u);  // "PE\0\0"
    EXPECT_EQ(*r.u32(72), 739000u);
    EXPECT_EQ(*r.u32(96), 1008u);         // FS
    EXPECT_EQ(*r.u32(144), 352u + 1008);  // size of image
    EXPECT_EQ(*r.u32(200), 352u);
    EXPECT_EQ(*r.u32(204), 1003u);  // RS
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&file[312])), ".rsrc");
    EXPECT_EQ(*r.u32(348), 0x40000040u);
    // Root with three types; image 1's data entry points at the block, which follows the
    // directories, language directories and data entries.
    const std::size_t R = 352, B = 96 + 8 * 2, E = B + 24 * 3, F = E + 16 * 3;
    // With B = 112, E = 184 and F = 232, the root has three ID entries, the second and third with
    // IDs 14 and 301, and image 1's data entry gives address 352 + 232 = 584 and size 744.
    EXPECT_EQ(*r.u16(R + 14), 3);
    EXPECT_EQ(*r.u32(R + 24), 14u);
    EXPECT_EQ(*r.u32(R + 32), 301u);
    EXPECT_EQ(*r.u32(R + E), 352u + F);
    EXPECT_EQ(*r.u32(R + E + 4), 744u);
    EXPECT_TRUE(std::equal(file.begin() + R + F, file.begin() + R + F + 744, list.Items(0).ImageData(0).begin()));
    // Group: one entry of 32x32, 4 bits, 744 bytes, image id 1; then the name list.
    const std::size_t group = R + F + 744;
    // Relative to the group: the count is at +4, then one 14-byte entry with width at +6, colour
    // count at +8, bit count at +12, byte size at +14 and image id at +18.
    EXPECT_EQ(*r.u16(group + 4), 1);
    EXPECT_EQ(file[group + 6], 32);
    EXPECT_EQ(file[group + 8], 0);  // biClrUsed of the block
    EXPECT_EQ(*r.u16(group + 6 + 6), 4);
    EXPECT_EQ(*r.u32(group + 6 + 8), 744u);
    EXPECT_EQ(*r.u16(group + 6 + 12), 1);
    // Length-prefixed strings: the marker ICL, then each icon's name, ended by a zero length.
    const std::uint8_t names[] = {3, 'I', 'C', 'L', 1, 'A', 0};
    EXPECT_TRUE(std::equal(std::begin(names), std::end(names), file.begin() + group + 20));
}

TEST(IclWriter, RoundTripKeepsBlocksOrderAndNames) {
    testsupport::TempDir dir;
    std::vector<std::uint8_t> png;
    std::string error;
    ASSERT_TRUE(encodePng(testsupport::patternImage(256, 256), png, error));
    TKvIconList list;
    list.Add(iconNamed({{16, 16, 4}, {32, 32, 8}, {48, 48, 32}}, "\xCE\xC4\xBC\xFE"));  // GBK
    list.Add(iconNamed({{32, 32, 1}}, "  padded\t", 1));
    list.Add(iconNamed({{24, 24, 24}}, "", 2));
    // The PNG gives the third icon a second image, so the file holds 3 + 1 + 2 = 6 images.
    list.Items(2).AddImage(png);
    TKvIcl writer;
    ASSERT_TRUE(writer.SaveToFile(dir.file("lib.icl"), list)) << writer.LastError();

    TKvIconList read;
    int added = 0;
    TKvIcl reader;
    ASSERT_TRUE(reader.LoadFromFile(dir.file("lib.icl"), read, added)) << reader.LastError();
    ASSERT_EQ(added, 3);
    // Names come back trimmed of surrounding blanks, and an empty name becomes Icon plus the
    // icon's 1-based position.
    const char* names[] = {"\xCE\xC4\xBC\xFE", "padded", "Icon 3"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(read.Items(i).SameAs(list.Items(i))) << i;
        EXPECT_EQ(read.Items(i).Name(), names[i]);
    }
    if (haveTool("wrestool")) {
        std::string listing = runOutput("wrestool -l " + dir.file("lib.icl"));
        // One line per resource: 3 groups, 6 images and the name list.
        EXPECT_EQ(std::count(listing.begin(), listing.end(), '\n'), 3 + 6 + 1) << listing;  // groups, images, names
        testsupport::TempDir out;
        std::system(
            ("wrestool -x -t14 -o " + out.path().string() + " " + dir.file("lib.icl") + " 2>/dev/null").c_str());
        TKvIconList extracted;
        for (const auto& entry : std::filesystem::directory_iterator(out.path())) {
            int n = 0;
            std::string e;
            ASSERT_TRUE(ReadIcoFile(entry.path().string(), extracted, n, e));
        }
        ASSERT_EQ(extracted.Count(), 3);
        int same = 0;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) same += extracted.Items(i).SameAs(list.Items(j));
        // Three matches in all are needed, whatever order wrestool wrote the files in.
        EXPECT_EQ(same, 3);
    }
}

TEST(IclWriter, AFailedSaveLeavesTheOldFile) {
    testsupport::TempDir dir;
    std::filesystem::create_directory(dir.path() / "taken");
    testsupport::writeFile(dir.path() / "taken" / "keep", {1, 2, 3});
    TKvIconList list;
    list.Add(iconNamed({{16, 16, 4}}, "A"));
    TKvIcl writer;
    // A folder in the file's place cannot be replaced, so the save fails with an error text and
    // the folder keeps its content.
    EXPECT_FALSE(writer.SaveToFile(dir.file("taken"), list));
    EXPECT_FALSE(writer.LastError().empty());
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "taken"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no temporary file left";
}

TEST(IclReader, GeneratedNamesCountFromTheListPosition) {
    const auto exe = testsupport::corpusDir() / "pe32/doslib__hello_win32_hello.exe";
    TKvIconList list;
    for (int i = 0; i < 10; ++i) list.Add(iconNamed({{16, 16, 4}}, "x"));
    TKvIcl reader;
    int added = 0;
    // Ten icons precede the added one, so its name is the file's stem plus its position 11,
    // written as 011.
    ASSERT_TRUE(reader.LoadFromFile(exe.string(), list, added)) << reader.LastError();
    ASSERT_EQ(added, 1);
    EXPECT_EQ(list.Items(10).Name(), "doslib__hello_win32_hello 011");
}

TEST(IclReader, FilesThatAreNoLibrary) {
    testsupport::TempDir dir;
    // Renaming the 8-byte section name at 312 and zeroing the resource directory's address and
    // size at 200 and 204 leaves a valid PE with no resources.
    std::vector<std::uint8_t> peWithoutResources = TKvIcl::BuildLibrary({}, 1);
    std::fill(peWithoutResources.begin() + 312, peWithoutResources.begin() + 320, 'x');  // rename the section
    putU32(&peWithoutResources[200], 0);                                                 // and drop directory 2
    putU32(&peWithoutResources[204], 0);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* error;
    } cases[] = {
        {"few bytes", {'a', 'b', 'c'}, "This file is not icon library"},
        {"PE without resources", peWithoutResources, "The file is not icon library"},
    };
    for (const Case& c : cases) {
        testsupport::writeFile(dir.path() / "x.icl", c.bytes);
        TKvIconList list;
        TKvIcl reader;
        int added = 0;
        EXPECT_FALSE(reader.LoadFromFile(dir.file("x.icl"), list, added)) << c.what;
        // Three bytes give This file; a PE without resources gives The file; a missing file gives
        // Cannot open file: followed by its path.
        EXPECT_EQ(reader.LastError(), c.error) << c.what;
        EXPECT_EQ(list.Count(), 0);
    }
    TKvIcl reader;
    TKvIconList list;
    int added = 0;
    EXPECT_FALSE(reader.LoadFromFile(dir.file("missing.icl"), list, added));
    EXPECT_EQ(reader.LastError(), "Cannot open file: " + dir.file("missing.icl"));
}

TEST(NameList, MarkerCaseAndDamage) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        std::vector<std::string> names;
    } cases[] = {
        {{3, 'I', 'C', 'L', 1, 'A', 1, 'B', 0}, {"A", "B"}},
        {{1, 'x', 3, 'i', 'c', 'l', 1, 'A', 0}, {"A"}},  // names before the marker are skipped
        {{1, 'A', 0}, {}},                               // no marker, no names
        {{3, 'I', 'C', 'L', 5, 'A'}, {}},                // breaks off silently
    };
    // A length running past the end is dropped without an error, and the marker matches in any
    // letter case.
    for (const Case& c : cases) EXPECT_EQ(ReadNameList(c.bytes), c.names);
}

TEST(IclLimits, CountsAndSizeAtTheEdges) {
    constexpr std::uint64_t kMaxSize = 0xFFFFFFFFu;
    struct Case {
        TLibraryExtent extent;
        const char* names;
    } cases[] = {
        {{65535, 65535, kMaxSize}, ""},
        {{65536, 65536, 1000}, "65535个图标"},
        {{1, 65536, 1000}, "65535个图像"},
        {{1, 1, kMaxSize + 1}, "4294967295字节"},
    };
    for (const Case& c : cases) {
        const std::string error = LibraryLimitError(c.extent);
        // 65535 icons, 65535 images and 0xFFFFFFFF bytes are each still allowed, and one more of
        // any is refused; an empty expected text means no error.
        if (*c.names == 0)
            EXPECT_EQ(error, "");
        else
            EXPECT_NE(error.find(c.names), std::string::npos) << error;
    }
}

TEST(IclLimits, MeasuredSizeIsTheWrittenSize) {
    TKvIconList list;
    list.Add(iconNamed({{16, 16, 4}, {32, 32, 32}}, "图标"));
    list.Add(iconNamed({{48, 48, 8}}, ""));
    const TLibraryExtent extent = MeasureLibrary(pointers(list));
    EXPECT_EQ(extent.Icons, 2u);
    EXPECT_EQ(extent.Images, 3u);
    // The measured size must equal the built file's size, so limits can be checked before building
    // anything.
    EXPECT_EQ(extent.FileSize, TKvIcl::BuildLibrary(pointers(list), 1).size());
}

TEST(IclLimits, OneImageTooManyIsRefusedBeforeAnythingIsWritten) {
    testsupport::TempDir dir;
    const auto tiny = iconBlock(1, 1, 1);
    TKvIconList list;
    // 65535 one-image icons sit exactly at both the icon and image limits, and they still save and
    // load.
    for (int i = 0; i < 65535; ++i) {
        auto icon = std::make_unique<TKvIcon>();
        icon->AddImage(tiny);
        list.Add(std::move(icon));
    }
    TKvIcl library;
    ASSERT_TRUE(library.SaveToFile(dir.file("full.icl"), list));
    TKvIconList back;
    int added = 0;
    ASSERT_TRUE(library.LoadFromFile(dir.file("full.icl"), back, added));
    EXPECT_EQ(added, 65535);

    // This makes 65536 images, one past the limit, while the icon count stays unchanged.
    list.Items(0).AddImage(tiny);
    EXPECT_FALSE(library.SaveToFile(dir.file("over.icl"), list));
    EXPECT_NE(library.LastError().find("65535个图像"), std::string::npos);
    // Not even a temporary file was started.
    auto files = std::filesystem::directory_iterator(dir.path());
    EXPECT_EQ(std::distance(begin(files), end(files)), 1);
}
