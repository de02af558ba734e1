/*
 * Checks how the program registers its file types on the desktop. DesktopExecArgument quotes the
 * program path as a single Exec argument. ProgramFileTypes lists the types, each TFileAssign
 * writes a shared-mime-info package under the home folder, and WriteDesktopEntry writes a .desktop
 * entry that names them all. Every writer sets the shared changed flag only when what is on disk
 * differs.
 */
#include <gtest/gtest.h>

#include "library/FileTypes.h"
#include "support/TestSupport.h"

using namespace glyphary;

namespace {
std::string text(const std::filesystem::path& path) {
    // Reads a written file as text so its content can be searched.
    const std::vector<std::uint8_t> bytes = testsupport::readFile(path);
    return std::string(bytes.begin(), bytes.end());
}
}  // namespace

TEST(FileTypes, ProgramPathsStayOneArgumentOfTheOpenCommand) {
    const struct {
        std::string path, exec;
    } cases[] = {
        {"/opt/晶墨/glyphary", R"("/opt/晶墨/glyphary")"},    {"/a b/glyphary", R"("/a b/glyphary")"},
        {R"(/x"$(rm)`id`/g)", R"("/x\\"\\$(rm)\\`id\\`/g")"}, {"/100%/g", R"("/100%%/g")"},
        {R"(/back\slash/g)", R"("/back\\\\slash/g")"},
    };
    for (const auto& c : cases) EXPECT_EQ(DesktopExecArgument(c.path), c.exec) << c.path;
}

TEST(FileTypes, RegistrationWritesTheTypesAndTheEntryOnceAndOnlyAgainWhenChanged) {
    testsupport::TempDir home;
    // Passing true gives three types and false gives two.
    std::vector<TFileAssign> types = ProgramFileTypes(true);
    ASSERT_EQ(types.size(), 3u);
    bool changed = false;
    // Write sets changed but never clears it, so one flag collects the writes of all the types.
    for (TFileAssign& type : types) ASSERT_TRUE(type.Write(home.path().string(), changed)) << type.ErrorText;
    EXPECT_TRUE(changed);
    const std::string package = text(home.path() / "mime/packages/glyphary-spl.xml");
    EXPECT_NE(package.find(R"(<mime-type type="application/x-glyphary-publish-library">)"), std::string::npos);
    EXPECT_NE(package.find("<comment>晶墨发行库</comment>"), std::string::npos);
    EXPECT_NE(package.find(R"(<comment xml:lang="en">Glyphary package</comment>)"), std::string::npos);
    EXPECT_NE(package.find(R"(<glob pattern="*.spl" weight="80"/>)"), std::string::npos);

    std::string error;
    // The MimeType line below lists the types in the order ProgramFileTypes returned them, each
    // ending with a semicolon.
    ASSERT_TRUE(WriteDesktopEntry(home.path().string(), "/usr/bin/glyphary", types, changed, error)) << error;
    const std::string entry = text(home.path() / "applications/glyphary.desktop");
    EXPECT_NE(entry.find("Exec=\"/usr/bin/glyphary\" %F\n"), std::string::npos);
    EXPECT_NE(entry.find("MimeType=application/x-glyphary-library;application/x-glyphary-publish-library;"
                         "application/x-icon-library;\n"),
              std::string::npos);

    // changed is cleared, and the same inputs are written again; no writer may set it, because
    // nothing on disk differs.
    changed = false;
    for (TFileAssign& type : types) type.Write(home.path().string(), changed);
    WriteDesktopEntry(home.path().string(), "/usr/bin/glyphary", types, changed, error);
    EXPECT_FALSE(changed) << "an unchanged registration asks for no rebuild";
    EXPECT_EQ(ProgramFileTypes(false).size(), 2u);
}
