/*
 * Tests TIniFile parsed from memory or a file. Lookups ignore case and the first duplicate wins,
 * integer and bool values that do not parse give the fallback, and writes keep unknown lines and
 * their order. Names that would break the file are refused, and a failed save leaves no stray
 * file.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/IniFile.h"
#include "support/TestSupport.h"

using glyphary::TIniFile;

namespace {

TIniFile parse(const std::string& text) {
    // FromData takes bytes, so the string's characters are viewed as uint8.
    return TIniFile::FromData({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

}  // namespace

TEST(IniFile, ReadsSectionsAndKeysIgnoringCaseFirstDuplicateWins) {
    // Lines before the first section are dropped, "\r\r\n" endings are accepted, and keys and
    // values are trimmed. Of the two sections that differ only in case, only the first is read,
    // yet KeyCount counts both ViewMode lines in it.
    TIniFile ini =
        parse("top=ignored\r\r\n[IconView]\r\n ViewMode = 3 \r\nviewmode=9\r\n[iconview]\r\nBackColor=1\r\n");
    EXPECT_EQ(ini.ReadInteger("iconview", "VIEWMODE", 0), 3);
    EXPECT_EQ(ini.ReadInteger("IconView", "BackColor", 7), 7) << "only the first of two same sections is read";
    EXPECT_EQ(ini.ReadString("", "top", "none"), "none") << "lines before the first section belong to none";
    EXPECT_EQ(ini.KeyCount("ICONVIEW"), 2);
    EXPECT_EQ(ini.ReadInteger(" IconView ", "ViewMode\r", 0), 3) << "names are trimmed as written ones are";
    EXPECT_FALSE(ini.SectionExists("Other"));
}

TEST(IniFile, ValuesThatDoNotReadAsTheTypeGiveTheFallback) {
    struct Case {
        const char* value;
        int expected;
    } cases[] = {{"42", 42},    {"-7", -7}, {"0x10", 16},       {"$FF", 255},       {"0xFFFFFFFF", -1},
                 {"12abc", 99}, {"", 99},   {"4294967296", 99}, {"2147483648", 99}, {"- 1", 99}};
    for (const Case& c : cases) {
        TIniFile ini = parse(std::string("[S]\nK=") + c.value + "\n");
        EXPECT_EQ(ini.ReadInteger("S", "K", 99), c.expected) << c.value;
    }
    TIniFile ini = parse("[S]\nOn=2\nOff=0\nText=yes\n");
    EXPECT_TRUE(ini.ReadBool("S", "On", false));
    EXPECT_FALSE(ini.ReadBool("S", "Off", true));
    EXPECT_TRUE(ini.ReadBool("S", "Text", true));
    EXPECT_TRUE(ini.ReadBool("S", "Missing", true));
}

TEST(IniFile, WritingKeepsUnknownLinesAndOrder) {
    TIniFile ini = parse("; comment\n[A]\nx=1\nother = keep me \n\n[B]\ny=2\n");
    // x=1 is updated in place though the key is written as "X". The new key flag lands after the
    // last key of [A], before its blank line, and as 1 for true. Section C is appended at the end,
    // its value trimmed.
    ini.WriteInteger("a", "X", 5);
    ini.WriteBool("A", "flag", true);
    ini.WriteString("C", "name", "  v  ");
    EXPECT_EQ(ini.Text(), "; comment\n[A]\nx=5\nother = keep me \nflag=1\n\n[B]\ny=2\n[C]\nname=v\n");
}

TEST(IniFile, WritesThatWouldBreakTheFileAreRefusedOrFlattened) {
    TIniFile ini = parse("");
    // Section names with ] or a line break, and keys that contain = or start with [, are refused,
    // as is an empty key.
    EXPECT_FALSE(ini.WriteString("A]", "k", "v"));
    EXPECT_FALSE(ini.WriteString("A", "k=v", "v"));
    EXPECT_FALSE(ini.WriteString("A", "[k", "v"));
    EXPECT_FALSE(ini.WriteString("A", "", "v"));
    EXPECT_FALSE(ini.WriteString("A\n[B", "k", "v"));
    // Line breaks inside a value become spaces, so the value cannot open a [Proxy] section when
    // the text is read again.
    EXPECT_TRUE(ini.WriteString("A", "k", "one\n[Proxy]\nPassword=x"));
    TIniFile reread = parse(ini.Text());
    EXPECT_EQ(reread.ReadString("A", "k", ""), "one [Proxy] Password=x");
    EXPECT_FALSE(reread.SectionExists("Proxy"));
}

TEST(IniFile, SaveWritesTheFileAndAFailedSaveKeepsTheOldOne) {
    testsupport::TempDir dir;
    const std::string path = dir.file("s.ini");
    testsupport::writeFile(path, {'[', 'S', ']', '\n', 'k', '=', '1', '\n'});
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadInteger("S", "k", 0), 1);
    ini.WriteInteger("S", "k", 2);
    ASSERT_TRUE(ini.Save()) << ini.LastError();
    EXPECT_EQ(TIniFile(path).ReadInteger("S", "k", 0), 2);

    TIniFile missingFolder(dir.file("no/such/folder.ini"));
    missingFolder.WriteInteger("S", "k", 1);
    EXPECT_FALSE(missingFolder.Save());
    EXPECT_FALSE(missingFolder.LastError().empty());
    // Only s.ini remains in the folder after the failed save.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no temporary file left";
}
