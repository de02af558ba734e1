/*
 * Makes the program's file types known to the desktop by building text in memory. For each type it
 * builds a shared-MIME package definition, and it builds one desktop entry listing all the types.
 * Each file is written atomically, and only when its text differs from what is on disk. A
 * `changed` flag tells the caller whether the MIME database must be rebuilt. A failure goes into
 * ErrorText for a type definition and into the `error` parameter for the desktop entry.
 */
#include "FileTypes.h"

#include <string_view>

#include "core/AtomicFile.h"
#include "core/EngineText.h"
#include "core/FileBytes.h"
#include "core/Icon.h"
#include "core/Text.h"

namespace glyphary {

namespace {

// Higher than the shared database's own claims on these extensions (Flash movies take "*.spl"),
// so that a name match is ours without sniffing the contents ("MZ" reads as a DOS program).
constexpr int kGlobWeight = 80;

// Writes only when the contents differ, so an unchanged registration costs no rebuild.
bool writeIfChanged(const std::string& folder, const std::string& path, const std::string& text, bool& changed,
                    std::string& error) {
    std::string readError;
    // A file that cannot be read, such as one not yet created, simply falls through to the write.
    if (const auto old = FileBytes::Read(path, readError);
        old && std::string_view(reinterpret_cast<const char*>(old->bytes().data()), old->bytes().size()) == text)
        return true;
    // Its result is not checked: a folder that cannot be made shows up as the write's error.
    CreateDirectoryChain(folder);
    if (!writeFileAtomically(path, ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error))
        return false;
    // The flag is only ever set here and never cleared, so one flag can gather the outcome of
    // several writes.
    changed = true;
    return true;
}

}  // namespace

TFileAssign::TFileAssign(std::string extension)
    : Extension(extension.empty() || extension[0] != '.' ? "." + extension : std::move(extension)) {}

// substr(1) drops the leading dot, so ".ilb" gives "glyphary-ilb.xml".
std::string TFileAssign::PackageFileName() const { return "glyphary-" + Extension.substr(1) + ".xml"; }

bool TFileAssign::Write(const std::string& dataHome, bool& changed) {
    const std::string folder = dataHome + "/mime/packages";
    // Every inserted value is passed through markupEscape, because it lands in XML text or in an
    // attribute.
    const std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"" +
        markupEscape(FileType) +
        "\">\n"
        "    <comment>" +
        markupEscape(Description) +
        "</comment>\n"
        "    <comment xml:lang=\"en\">" +
        markupEscape(EnglishDescription) +
        "</comment>\n"
        "    <glob pattern=\"*" +
        markupEscape(Extension) + "\" weight=\"" + std::to_string(kGlobWeight) +
        "\"/>\n"
        "  </mime-type>\n"
        "</mime-info>\n";
    std::string error;
    if (writeIfChanged(folder, folder + "/" + PackageFileName(), text, changed, error)) return true;
    // The low-level error is wrapped in the engine's localised message.
    ErrorText = FillText(EngineText("engine", "创建键失败: %1"), {error});
    return false;
}

std::vector<TFileAssign> ProgramFileTypes(bool includeIcl) {
    struct Row {
        const char* extension;
        const char* type;
        const char* description;
        const char* english;
    };
    static const Row rows[] = {
        {"ilb", "application/x-glyphary-library", "晶墨库", "Glyphary library"},
        {"spl", "application/x-glyphary-publish-library", "晶墨发行库", "Glyphary package"},
        {"icl", "application/x-icon-library", "图标库", "Icon library"},
    };
    std::vector<TFileAssign> types;
    for (const Row& row : rows) {
        // Without .icl, the list holds two types.
        if (!includeIcl && std::string_view(row.extension) == "icl") continue;
        TFileAssign type(row.extension);
        type.FileType = row.type;
        type.Description = row.description;
        type.EnglishDescription = row.english;
        types.push_back(std::move(type));
    }
    return types;
}

std::string DesktopExecArgument(const std::string& path) {
    std::string out = "\"";
    for (char c : path) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
        if (c == '%') out += '%';
        out += c;
    }
    out += '"';
    // The whole key is a string value too, whose own escape character is the backslash.
    std::string escaped;
    // The second pass doubles each backslash, so "/x/5%%\$" becomes "/x/5%%\\$" in the file.
    for (char c : out) {
        if (c == '\\') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

bool WriteDesktopEntry(const std::string& dataHome, const std::string& program, const std::vector<TFileAssign>& types,
                       bool& changed, std::string& error) {
    std::string mimeTypes;
    // Each MIME type is followed by ';', including the last one, as the list format expects.
    for (const TFileAssign& type : types) mimeTypes += type.FileType + ";";
    const std::string folder = dataHome + "/applications";
    const std::string text =
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Name=晶墨\n"
        "Name[en]=Glyphary\n"
        "Comment=图标库管理\n"
        "Comment[en]=Icon library manager\n"
        "Icon=glyphary\n"
        "Exec=" +
        DesktopExecArgument(program) +
        " %F\n"
        "Terminal=false\n"
        "Categories=Graphics;\n"
        "MimeType=" +
        mimeTypes + "\n";
    // The desktop entry uses the same write-if-changed path as the type definitions, so an
    // unchanged entry leaves `changed` alone.
    return writeIfChanged(folder, folder + "/glyphary.desktop", text, changed, error);
}

}  // namespace glyphary
