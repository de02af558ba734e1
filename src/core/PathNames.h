#pragma once
// The parts of a "/"-separated path.
#include <string>
#include <string_view>

namespace glyphary {

// The folder part of a path, with its trailing "/" ("" when there is none).
std::string folderOf(std::string_view path);
// The last component of a path.
std::string nameOf(std::string_view path);
// The last component without its extension (a leading dot is not an extension).
std::string nameWithoutExtension(std::string_view path);
// The extension of the last component, without the dot ("" when there is none).
std::string extensionOf(std::string_view path);
// Whether two folder paths name one folder. Paths that differ only in letter case count as
// one, as everywhere in this system, unless both exist as different folders: on a file system
// that tells case apart they are two places, and treating them as one would hide the second.
bool SameFolderPath(std::string_view a, std::string_view b);

}  // namespace glyphary
