#pragma once
// The import/export registry as the command line uses it: one per thread, because importing
// records each failure in the registry and its strategies.
#include "io/IconIO.h"

namespace glyphary::cli {

TIconIO& threadRegistry();

}  // namespace glyphary::cli
