/*
 * IlbBuilder writes icon-library bytes by hand so each case can vary one field. The cases are
 * loaded with TKvIlb::LoadFromData, and raw record bytes are fed to
 * TKvIcon::LoadFromLibraryStream. The tests show which files are accepted, which damaged records
 * are skipped or end the load early, and which error text each rejection sets.
 */
#include <gtest/gtest.h>

#include "core/Ilb.h"
#include "support/IconFixtures.h"

using namespace glyphary;
using testsupport::iconBlock;

namespace {

struct IlbBuilder {
    std::vector<std::uint8_t> bytes;

    // The header holds the signature, a u16 version at 26, five u16 text lengths at 30 to 38 and
    // the u16 record count at 40, followed by the five texts.
    explicit IlbBuilder(std::uint16_t version, std::vector<std::uint16_t> textLengths = {0, 0, 0, 0, 0}) {
        const char signature[] = "KVSOFT_PICTOFORM_LIBRARY";
        // 25 bytes copy the 24 signature characters and the terminating zero.
        bytes.assign(signature, signature + 25);
        bytes.resize(42, 0);
        putU16(&bytes[26], version);
        for (int t = 0; t < 5; ++t) putU16(&bytes[30 + 2 * t], textLengths[t]);
        // Text t is filled with 'a'+t, so text 4 is all 'e', which the version 2 check relies on.
        for (int t = 0; t < 5; ++t) bytes.insert(bytes.end(), textLengths[t], 'a' + t);
    }
    IlbBuilder& u8(std::uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    IlbBuilder& u16(std::uint16_t v) {
        // Little-endian: low byte first.
        bytes.push_back(v & 0xFF);
        bytes.push_back(v >> 8);
        return *this;
    }
    IlbBuilder& u32(std::uint32_t v) {
        u16(v & 0xFFFF);
        return u16(v >> 16);
    }
    // A record is a u16 image count, each image as a u32 length plus its bytes, then a u16 name
    // length and the name; each call also adds one to the record count at offset 40.
    IlbBuilder& record(std::vector<std::vector<std::uint8_t>> blocks, std::string name) {
        u16(static_cast<std::uint16_t>(blocks.size()));
        for (auto& b : blocks) {
            u32(static_cast<std::uint32_t>(b.size()));
            bytes.insert(bytes.end(), b.begin(), b.end());
        }
        u16(static_cast<std::uint16_t>(name.size()));
        bytes.insert(bytes.end(), name.begin(), name.end());
        // Reads the current little-endian count back and stores it plus one.
        putU16(&bytes[40], static_cast<std::uint16_t>(bytes[40] + (bytes[41] << 8) + 1));
        return *this;
    }
};

}  // namespace

TEST(IlbReader, RecordsHeaderChecksAndSkippedRecords) {
    const auto a = iconBlock(16, 16, 4), b = iconBlock(32, 32, 8);
    IlbBuilder twoRecords(1);
    twoRecords.record({a, b}, "first").record({a}, "");

    IlbBuilder badRecord(1);  // 31 images: the record ends after its count; the next follows
    badRecord.record({a}, "ok");
    badRecord.u16(31);
    badRecord.record({b}, "after");
    // The raw count 31 was written without record(), so the header count is set to 3 by hand to
    // include it.
    putU16(&badRecord.bytes[40], 3);

    // Version 0 is accepted. Cutting the last 10 bytes damages the second record, and the load
    // still succeeds with only "one".
    IlbBuilder truncated(0);
    truncated.record({a}, "one").record({b}, "two");
    truncated.bytes.resize(truncated.bytes.size() - 10);

    // Version 2 reads extra bytes after the header: the value 2, which leaves OptionFlag false,
    // then the length 3 and the three characters of ExtraText.
    IlbBuilder version2(2, {1, 2, 3, 4, 150});
    version2.u8(2).u8(3).u8('x').u8('y').u8('z').record({a}, "v2");

    // A second text of length 100 rejects the whole file, although a fifth text of 150 passes in
    // version2.
    std::vector<std::uint8_t> badText = IlbBuilder(1, {0, 100, 0, 0, 0}).bytes;
    std::vector<std::uint8_t> badVersion = IlbBuilder(3).bytes;
    std::vector<std::uint8_t> badSignature = IlbBuilder(1).bytes;
    badSignature[3] = 'x';

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool ok;
        std::vector<std::string> names;
    } cases[] = {
        {"two records", twoRecords.bytes, true, {"first", ""}},
        {"31 images skipped", badRecord.bytes, true, {"ok", "after"}},
        {"file ends early", truncated.bytes, true, {"one"}},
        {"version 2 extension", version2.bytes, true, {"v2"}},
        {"text 2 length 100", badText, false, {}},
        {"version 3", badVersion, false, {}},
        {"signature", badSignature, false, {}},
        {"short header", std::vector<std::uint8_t>(30, 0), false, {}},
    };
    // Every case expects added to equal the list's count and each loaded icon to start unmodified;
    // rejected files leave the list empty.
    for (const Case& c : cases) {
        TKvIconList list;
        TKvIlb ilb;
        int added = -1;
        EXPECT_EQ(ilb.LoadFromData(c.bytes, list, added), c.ok) << c.what;
        EXPECT_EQ(ilb.LastError(), c.ok ? "" : "不是一个图标库文件") << c.what;
        ASSERT_EQ(list.Count(), static_cast<int>(c.names.size())) << c.what;
        EXPECT_EQ(added, list.Count());
        for (int i = 0; i < list.Count(); ++i) {
            EXPECT_EQ(list.Items(i).Name(), c.names[i]) << c.what;
            EXPECT_FALSE(list.Items(i).Modified()) << c.what;
        }
    }
    TKvIconList list;
    TKvIlb ilb;
    int added = 0;
    ASSERT_TRUE(ilb.LoadFromData(twoRecords.bytes, list, added));
    EXPECT_EQ(list.Items(0).ImageCount(), 2);
    EXPECT_TRUE(std::ranges::equal(list.Items(0).ImageData(1), b));

    TKvIlb v2;
    ASSERT_TRUE(v2.LoadFromData(version2.bytes, list, added));
    EXPECT_FALSE(v2.OptionFlag());  // only the value 1 sets it
    EXPECT_EQ(v2.ExtraText(), "xyz");
    EXPECT_EQ(v2.Text(4), std::string(150, 'e'));
}

// Bytes start at a record's u16 image count. Counts 0 and 31 are refused, and so is a first image
// length of 100001 (little-endian A1 86 01 00). A count of 1 with no length bytes fails on the
// read instead.
TEST(IlbReader, RecordFailureTexts) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        const char* error;
    } cases[] = {
        {{0, 0}, "图标的格式数目非法."},
        {{31, 0}, "图标的格式数目非法."},
        {{1, 0, 0xA1, 0x86, 0x01, 0x00}, "图标的格式数目非法."},  // 100001 bytes
        {{1, 0}, "Stream read error"},
    };
    for (const Case& c : cases) {
        TKvIcon icon;
        ByteCursor cursor(c.bytes);
        EXPECT_FALSE(icon.LoadFromLibraryStream(cursor));
        EXPECT_EQ(icon.LastError(), c.error);
    }
}
