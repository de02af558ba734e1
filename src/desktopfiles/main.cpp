// glyphary-desktop-files DATA_DIR PREFIX: writes what installing puts under <prefix>/share for
// the desktop, through the same engine code the program registers its file types with at start,
// so that both ways write the same files: the MIME type definitions, the desktop entry and the
// thumbnailer entry. A build tool, not installed.
#include <cstdio>
#include <string>
#include <vector>

#include "core/AtomicFile.h"
#include "core/Icon.h"
#include "library/FileTypes.h"

namespace {

// The types the thumbnailer draws, as the shared database names them, then our own libraries.
constexpr const char* kThumbnailedTypes =
    "image/vnd.microsoft.icon;image/x-icon;image/x-win-bitmap;application/x-navi-animation;"
    "application/x-ms-dos-executable;application/x-msdownload;application/vnd.microsoft.portable-executable;"
    "application/x-ms-ne-executable;";

bool writeThumbnailerEntry(const std::string& dataHome, const std::string& program,
                           const std::vector<glyphary::TFileAssign>& types, std::string& error) {
    std::string mimeTypes = kThumbnailedTypes;
    for (const glyphary::TFileAssign& type : types)
        if (type.Extension != ".spl") mimeTypes += type.FileType + ";";
    const std::string text = "[Thumbnailer Entry]\nTryExec=" + program +
                             "\nExec=" + glyphary::DesktopExecArgument(program) +
                             " -s %s %i %o\nMimeType=" + mimeTypes + "\n";
    const std::string folder = dataHome + "/thumbnailers";
    glyphary::CreateDirectoryChain(folder);
    return glyphary::writeFileAtomically(
        folder + "/glyphary.thumbnailer",
        glyphary::ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: glyphary-desktop-files DATA_DIR PREFIX\n", stderr);
        return 2;
    }
    const std::string dataHome = argv[1], prefix = argv[2];
    std::vector<glyphary::TFileAssign> types = glyphary::ProgramFileTypes(true);
    bool changed = false;
    std::string error;
    for (glyphary::TFileAssign& type : types)
        if (!type.Write(dataHome, changed)) {
            std::fprintf(stderr, "glyphary-desktop-files: %s\n", type.ErrorText.c_str());
            return 1;
        }
    if (!glyphary::WriteDesktopEntry(dataHome, prefix + "/bin/glyphary", types, changed, error) ||
        !writeThumbnailerEntry(dataHome, prefix + "/bin/glyphary-thumbnailer", types, error)) {
        std::fprintf(stderr, "glyphary-desktop-files: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
