#pragma once
// The file pane's filters: the extension masks of its five entries, and the test of one file
// name against a mask list.
#include <string>
#include <string_view>

namespace glyphary {

class TIconIO;

// Entries of the filter box: all files, icons, libraries, programs, image files.
inline constexpr int kFileFilterCount = 5;

// The mask list a scan takes for entry `index`: lower case, ";"-separated, ending in ";"
// ("*.ico;*.cur;*.ani;"). An index outside the entries gives ";", which lets nothing through.
std::string FilterForEntry(int index, const TIconIO& io);
// A mask list as given by a caller, made ready for a scan: trimmed and lower case.
std::string NormalizeFilter(std::string_view masks);
// Whether the file's extension is one of the masks. A file without extension never is.
bool FilterAccepts(std::string_view filter, std::string_view fileName);

}  // namespace glyphary
