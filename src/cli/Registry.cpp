/*
 * Gives each thread its own import/export registry, initialized on first use.
 */
#include "Registry.h"

namespace glyphary::cli {

TIconIO& threadRegistry() {
    thread_local TIconIO registry = [] {
        TIconIO io;
        io.Initialize("");
        return io;
    }();
    return registry;
}

}  // namespace glyphary::cli
