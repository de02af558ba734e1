#pragma once
#include <string>

#include "core/IconList.h"

namespace glyphary::cli {

// One line per icon: "N name: WxH@BPP, ..." (names in UTF-8).
void appendIconLines(const TKvIconList& icons, std::string& out);

}  // namespace glyphary::cli
