#pragma once
// Pictures for the commands of the main toolbar, drawn rather than shipped, so they follow the
// screen's pixel density and need no image files beside the program.
#include <QIcon>
#include <string_view>

namespace glyphary {

// The picture of a command, or a null icon for a command that has none of its own.
QIcon CommandIcon(std::string_view command);

}  // namespace glyphary
