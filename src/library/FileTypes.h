#pragma once
// The file types this program opens, made known to the desktop: a definition for the shared
// MIME database per type, and one desktop entry that opens them all with the program.
#include <string>
#include <vector>

namespace glyphary {

struct TFileAssign {
    // "ilb" and ".ilb" both give ".ilb".
    explicit TFileAssign(std::string extension);

    std::string Extension;           // with its leading "."
    std::string FileType;            // the MIME type
    std::string Description;         // what file managers show as the type's name
    std::string EnglishDescription;  // the same for desktops in English
    std::string ErrorText;

    // Writes the type's definition into <dataHome>/mime/packages. `changed` is set when the
    // file on disk was different, so the database needs to be rebuilt. False with ErrorText.
    bool Write(const std::string& dataHome, bool& changed);
    // The name of the definition file, without folder.
    std::string PackageFileName() const;
};

// The three types: ".ilb", ".spl" and, when asked, ".icl".
std::vector<TFileAssign> ProgramFileTypes(bool includeIcl);

// <dataHome>/applications/glyphary.desktop, opening `types` with `program` (one or more files
// as arguments). `changed` as for TFileAssign::Write. False with the reason in `error`.
bool WriteDesktopEntry(const std::string& dataHome, const std::string& program, const std::vector<TFileAssign>& types,
                       bool& changed, std::string& error);

// A path quoted for the Exec key of a desktop entry: reserved characters escaped, '%' doubled.
std::string DesktopExecArgument(const std::string& path);

}  // namespace glyphary
