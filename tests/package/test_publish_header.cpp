/*
 * Tests reading a package header with TPublishIconLibrary, from bytes in memory with
 * ReadHeaderFromData and from a file with ReadHeader. The fixture's header builder supplies the
 * bytes, and the tests check the texts, the entries and the offset where the compressed stream
 * starts. Each malformed or unsupported header must be refused with one fixed error text and leave
 * no entries. Reading a header again must replace the entries, not add to them.
 */
#include <gtest/gtest.h>

#include "PackageFixture.h"
#include "package/Publish.h"

using glyphary::TPublishIconLibrary;
using packagetest::Entry;

namespace {

// The one error text given for every header that is malformed or has another version.
const char* const kRefused = "此文件不是晶墨发行库, 或者需要更高版本软件支持";

std::vector<Entry> twoEntries() {
    return {{"\\Tools", "Hammers", "Ann", "C:\\lib\\hammers.icl", 12, {1, 2, 3}},
            {"\\", "Empty", "Bob", "empty.icl", 0, {}}};
}

}  // namespace

TEST(PublishHeader, ReadsTextsAndEntriesAndWhereTheStreamStarts) {
    auto bytes = packagetest::header("Title", "Coll", "Desc", twoEntries());
    // These two bytes, which compress(1) output begins with, stand for the stream after the
    // header; headerSize must stop before them.
    bytes.insert(bytes.end(), {0x1f, 0x9d});
    TPublishIconLibrary package("");
    std::uint64_t headerSize = 0;
    ASSERT_TRUE(package.ReadHeaderFromData(bytes, headerSize)) << package.LastError();
    EXPECT_EQ(headerSize, bytes.size() - 2);
    EXPECT_EQ(package.Title(), "Title");
    EXPECT_EQ(package.Collector(), "Coll");
    EXPECT_EQ(package.Description(), "Desc");
    EXPECT_EQ(package.Version(), 35);
    ASSERT_EQ(package.Count(), 2);
    EXPECT_EQ(package.Items(0).Category, "\\Tools");
    EXPECT_EQ(package.Items(0).FileName, "C:\\lib\\hammers.icl");
    EXPECT_EQ(package.Items(0).IconCount, 12);
    EXPECT_EQ(package.Items(0).Size, 3);
    EXPECT_EQ(package.Items(1).Size, 0);
    // The total is the sum of the entries' sizes, 3 plus 0.
    EXPECT_EQ(package.TotalSize(), 3);
}

TEST(PublishHeader, RefusesWhatIsNotAPackageOfThisVersion) {
    const auto good = packagetest::header("T", "C", "D", twoEntries());
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"version 36", packagetest::header("T", "C", "D", twoEntries(), 36)},
        {"reserved word set", packagetest::header("T", "C", "D", twoEntries(), 35, 1)},
        {"too short for the fixed part", {good.begin(), good.begin() + 11}},
        {"cut inside the description", {good.begin(), good.begin() + 14}},
        {"cut inside an entry", {good.begin(), good.end() - 3}},
        {"a text over 2048 bytes", packagetest::header(std::string(2049, 't'), "C", "D", {})},
        {"an entry text over 2048 bytes",
         packagetest::header("T", "C", "D", {{"c", std::string(2049, 'n'), "x", "f.icl", 1, {}}})},
    };
    for (const Case& c : cases) {
        TPublishIconLibrary package("");
        std::uint64_t headerSize = 0;
        EXPECT_FALSE(package.ReadHeaderFromData(c.bytes, headerSize)) << c.what;
        EXPECT_EQ(package.LastError(), kRefused) << c.what;
        // A refused header keeps no entries.
        EXPECT_EQ(package.Count(), 0) << c.what;
    }
}

TEST(PublishHeader, RefusesANegativeLibrarySize) {
    auto bytes = packagetest::header("T", "C", "D", {{"c", "n", "x", "f.icl", 1, {}}});
    // The entry's size field: after the 12 fixed bytes, the three texts and 12 bytes of the entry.
    const std::size_t sizeField = 12 + 3 + 12;
    // Four 0xff bytes are read as the signed size -1.
    for (int i = 0; i < 4; ++i) bytes[sizeField + i] = 0xff;
    TPublishIconLibrary package("");
    std::uint64_t headerSize = 0;
    EXPECT_FALSE(package.ReadHeaderFromData(bytes, headerSize));
    EXPECT_EQ(package.LastError(), kRefused);
}

TEST(PublishHeader, FileNameMissingOrUnreadable) {
    std::uint64_t headerSize = 0;
    TPublishIconLibrary unnamed("");
    EXPECT_FALSE(unnamed.ReadHeader(headerSize));
    EXPECT_EQ(unnamed.LastError(), "文件名没有指定");
    TPublishIconLibrary missing("/no/such/package.spl");
    EXPECT_FALSE(missing.ReadHeader(headerSize));
    // The missing-file error is not the fixed refusal text and names the path.
    EXPECT_EQ(missing.LastError(), "Cannot open file: /no/such/package.spl");

    testsupport::TempDir dir;
    testsupport::writeFile(dir.path() / "p.spl", packagetest::header("T", "C", "D", twoEntries()));
    TPublishIconLibrary onDisk(dir.file("p.spl"));
    ASSERT_TRUE(onDisk.ReadHeader(headerSize));
    EXPECT_EQ(onDisk.Count(), 2);
    // The second read uses the same object and still finds 2 entries.
    ASSERT_TRUE(onDisk.ReadHeader(headerSize));
    EXPECT_EQ(onDisk.Count(), 2) << "entries are read afresh, not appended";
}
