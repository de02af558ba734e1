#pragma once
// Reads a file into icons by its extension.
#include <string>

#include "core/IconList.h"

namespace glyphary::cli {

// Appends the file's icons; false with the reader's message ("Not support this file." for an
// extension no reader handles).
bool importFile(const std::string& path, TKvIconList& destination, std::string& error);

}  // namespace glyphary::cli
