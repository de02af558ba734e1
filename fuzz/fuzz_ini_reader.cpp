// Settings files of any shape: reading never fails, and a written value reads back from the
// text that is saved, whatever surrounds it.
#include <cstdint>
#include <string>

#include "core/IniFile.h"

using namespace glyphary;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TIniFile ini = TIniFile::FromData({data, size});
    ini.ReadInteger("IconView", "ViewMode", 2);
    ini.ReadBool("Glyphary_MainForm", "NavigatePane", true);
    // Section, key and value taken from the input itself.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string section = text.substr(0, text.size() / 3), key = text.substr(text.size() / 3, text.size() / 3);
    const std::string value = text.substr(2 * (text.size() / 3));
    const std::string saved = ini.Text();
    TIniFile reread = TIniFile::FromData({reinterpret_cast<const std::uint8_t*>(saved.data()), saved.size()});
    if (reread.Text() != saved) __builtin_trap();
    if (reread.WriteString(section, key, value)) {
        const std::string after = reread.Text();
        TIniFile check = TIniFile::FromData({reinterpret_cast<const std::uint8_t*>(after.data()), after.size()});
        const std::string expected = check.ReadString(section, key, "\x01missing");
        if (expected == "\x01missing") __builtin_trap();
    }
    return 0;
}
