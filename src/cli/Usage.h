#pragma once

namespace glyphary::cli {

inline constexpr const char* kMainUsage =
    "Usage: glyphary-cli COMMAND [ARGS...]\n"
    "\n"
    "Commands:\n"
    "  info FILE... [--json]   the icons and images of icon files, libraries and executables\n"
    "  list FILE               icon names and formats of one file, quickly\n"
    "  extract INPUT... -o OUT every input's icons into a library (OUT.icl) or ICO files (folder OUT)\n"
    "  export LIBRARY --format EXT -d DIR   icons of a library as ICO, ICL or image files\n"
    "\n"
    "Run 'glyphary-cli COMMAND --help' for a command's options.\n";

inline constexpr const char* kInfoUsage =
    "Usage: glyphary-cli info FILE... [--json]\n"
    "\n"
    "Reads each FILE (.ico .cur .icl .dll .exe .cpl .ocx .ilb, 16-bit libraries too) and prints\n"
    "its icons, one line per icon:\n"
    "  N name: WxH@BPP, ...\n"
    "With --json prints one JSON document with every image's size, depth, byte count,\n"
    "storage (PNG or not) and the SHA-256 of its stored block.\n"
    "Exit status: 0 when every file was read, 1 when any failed, 2 for a usage error.\n";

inline constexpr const char* kListUsage =
    "Usage: glyphary-cli list FILE\n"
    "\n"
    "Prints the icons of FILE, one line per icon: N name: WxH@BPP, ...\n"
    "Exit status: 0 when the file was read, 1 when not, 2 for a usage error.\n";

inline constexpr const char* kExtractUsage =
    "Usage: glyphary-cli extract INPUT... -o OUT\n"
    "\n"
    "Reads the icons of every INPUT and writes them: to one icon library when OUT ends in .icl,\n"
    "otherwise to one .ico file per icon in the folder OUT (created when missing; unnamed icons\n"
    "are named after their input file). Prints how many icons were written.\n"
    "Exit status: 0 when every input was read and written, 1 when an input could not be read\n"
    "(the others are still written) or writing failed, 2 for a usage error.\n";

inline constexpr const char* kExportUsage =
    "Usage: glyphary-cli export LIBRARY --format EXT -d DIR [--size WxH] [--select LIST] [--prefix P]\n"
    "\n"
    "Writes the icons of LIBRARY (any file the program reads) into DIR with the exporter for EXT\n"
    "(ico, icl, bmp, jpg, pcx, pic, pix, pbm, png, ras, rla, rle, sgi, tga, tif, xbm, xpm):\n"
    "every image of each icon, or with --size one file per icon at that size. --select takes\n"
    "1-based positions such as 1,4-6; --prefix names unnamed icons (default Icon). For icl the\n"
    "prefix is the library's file name. Prints \"成功导出N个图标\".\n"
    "Exit status: 0 on success, 1 when reading or writing failed, 2 for a usage error.\n";

}  // namespace glyphary::cli
