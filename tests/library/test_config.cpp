/*
 * Checks TConfig, a settings store over an INI file in which each key is registered with a kind
 * and a default. Reads and writes go through the accessor for the key's kind, and the file is
 * written back when the TConfig ends or is saved. The cases cover the defaults on a first run,
 * lookup that ignores case, the checks on kind and registration, and a save that keeps sections
 * and keys that TConfig does not own, including ones another writer saved in the meantime.
 */
#include <gtest/gtest.h>

#include "core/IniFile.h"
#include "library/Config.h"
#include "support/TestSupport.h"

using glyphary::TConfig;
using glyphary::TIniFile;

TEST(Config, FirstRunGivesTheDefaultsAndWritesEveryKeyAtTheEnd) {
    testsupport::TempDir dir;
    const std::string file = dir.file("glyphary.ini");
    {
        // The braces end this TConfig before the file is read back, so everything the second half
        // finds on disk was written when the TConfig ended.
        TConfig config(file);
        EXPECT_EQ(config.ReadInteger("IconView", "ViewMode"), 2);
        EXPECT_EQ(config.ReadInteger("IconView", "BackColor"), 16777215);
        EXPECT_EQ(config.ReadInteger("Glyphary_MainForm", "LibListWidth"), 210);
        EXPECT_EQ(config.ReadString("Glyphary_MainForm", "Language"), "zh_CN");
        for (const char* pane : {"NavigatePane", "PreviewPane", "FolderPane", "SearchPane", "FavoritePane"})
            EXPECT_TRUE(config.ReadBool("Glyphary_MainForm", pane)) << pane;
        EXPECT_EQ(config.ReadString("Camera", "Format"), "bmp");
        // The expected size is a sum of per-section key counts in registration order, so adding or
        // removing a registered key means changing one term of this sum.
        EXPECT_EQ(config.Items().size(),
                  4u + 1 + 1 + 1 + 10 + 1 + 2 + 7 + 1 + 4 + 81 + 6 + 1 + 2 + 6 + 10 + 1 + 1 + 10 + 1 + 2 + 1 + 10 + 4);
    }
    TIniFile written(file);
    // Keys that were never set are still written, with an empty value, so the "missing" fallback
    // never comes back for a registered key.
    EXPECT_EQ(written.ReadString("Recent", "FileName3", "missing"), "");
    EXPECT_EQ(written.ReadString("ImportWeb", "HistURL80", "missing"), "");
    EXPECT_EQ(written.ReadString("IconView", "ViewMode", ""), "2");
    EXPECT_EQ(written.ReadString("SearchICL", "IncludeSub", ""), "1") << "booleans are written as 1/0";
    // IsDialog is read here only to confirm that a false default is written as 0.
    EXPECT_EQ(written.ReadString("GraphForm", "IsDialog", ""), "0");
    // Offset 0 means the file begins with the Recent section and its numbered keys in ascending
    // order.
    EXPECT_EQ(written.Text().find("[Recent]\nFileName0=\nFileName1="), 0u) << "registration order";
}

TEST(Config, LookUpIgnoresCaseAndKindAndRegistrationAreEnforced) {
    testsupport::TempDir dir;
    TConfig config(dir.file("glyphary.ini"));
    // The section and key are written in lower and upper case, and the read below in mixed case
    // sees the 4, so section and key lookup both ignore case.
    config.WriteInteger("iconview", "VIEWMODE", 4);
    EXPECT_EQ(config.ReadInteger("IconView", "ViewMode"), 4);
    // ViewMode is registered as an integer, so ReadBool answers false instead of reading 4 as
    // true.
    EXPECT_FALSE(config.ReadBool("IconView", "ViewMode")) << "another kind's accessor reads nothing";
    config.WriteBool("IconView", "ViewMode", true);
    EXPECT_EQ(config.ReadInteger("IconView", "ViewMode"), 4) << "and writes nothing";
    // HistURL81 is one past the registered run of numbered keys, so the write is dropped and Find
    // returns nullptr for it.
    config.WriteString("ImportWeb", "HistURL81", "http://x");
    EXPECT_EQ(config.ReadString("ImportWeb", "HistURL81"), "") << "past the last numbered key";
    EXPECT_EQ(config.Find("ImportWeb", "HistURL81"), nullptr);
    config.WriteString("importweb", "histurl80", "http://y");
    EXPECT_EQ(config.ReadString("ImportWeb", "HistURL80"), "http://y");
}

TEST(Config, KeepsUnknownKeysAndOthersWritesAndNeverStoresTheProxyPassword) {
    testsupport::TempDir dir;
    const std::string file = dir.file("glyphary.ini");
    // The seeded file holds a section TConfig does not register, an unregistered key in a
    // registered section, an integer key with a non-numeric value and a stored proxy password.
    const std::string before = "[Mine]\nkeep=1\n[IconView]\nViewMode=abc\nExtra=x\n[Proxy]\nPassword=hunter2\n";
    testsupport::writeFile(file, {before.begin(), before.end()});
    TConfig config(file);
    EXPECT_EQ(config.ReadInteger("IconView", "ViewMode"), 2) << "an unreadable value gives the default";
    EXPECT_EQ(config.ReadString("Proxy", "Password"), "");
    // The proxy password reads empty both before and after this write, so it is not held in memory
    // either.
    config.WriteString("Proxy", "Password", "secret");
    EXPECT_EQ(config.ReadString("Proxy", "Password"), "");

    // An exporter writes its own options into the same file while the program runs.
    TIniFile direct(file);
    // This write and save happen between the load and the save of config; the later config.Save
    // must merge with the file on disk, or Quality would be lost.
    direct.WriteInteger("PlugIn_Jpeg_SavePara", "Quality", 90);
    ASSERT_TRUE(direct.Save());
    ASSERT_TRUE(config.Save());

    TIniFile after(file);
    EXPECT_EQ(after.ReadInteger("Mine", "keep", 0), 1);
    EXPECT_EQ(after.ReadString("IconView", "Extra", ""), "x");
    // On saving, the unreadable value is replaced by the integer default.
    EXPECT_EQ(after.ReadString("IconView", "ViewMode", ""), "2");
    EXPECT_EQ(after.ReadInteger("PlugIn_Jpeg_SavePara", "Quality", 0), 90);
    // The Proxy section stays in the file and only its password value is emptied.
    EXPECT_TRUE(after.SectionExists("Proxy"));
    EXPECT_EQ(after.ReadString("Proxy", "Password", "missing"), "") << "the stored secret is cleared";
}
