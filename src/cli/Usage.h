#pragma once

namespace glyphary::cli {

inline constexpr const char* kMainUsage =
    "Usage: glyphary-cli COMMAND [ARGS...]\n"
    "\n"
    "Commands:\n"
    "  info FILE... [--json]   list the icons and images of icon files\n"
    "\n"
    "Run 'glyphary-cli COMMAND --help' for a command's options.\n";

inline constexpr const char* kInfoUsage =
    "Usage: glyphary-cli info FILE... [--json]\n"
    "\n"
    "Reads each FILE (.ico, .cur) and prints its icons, one line per icon:\n"
    "  N name: WxH@BPP, ...\n"
    "With --json prints one JSON document with every image's size, depth, byte count,\n"
    "storage (PNG or not) and the SHA-256 of its stored block.\n"
    "Exit status: 0 when every file was read, 1 when any failed, 2 for a usage error.\n";

}  // namespace glyphary::cli
