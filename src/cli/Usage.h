/*
 * Holds the help texts of glyphary-cli: the command summary and one text per command. Each is an
 * inline constexpr pointer to one literal, so every file that includes this header shares a single
 * definition. Every text ends in a newline, so commands append it to their output or error text as
 * it is.
 */
#pragma once

namespace glyphary::cli {

// main puts this in `out` with status 0 for --help, -h or help. It goes in `err` with status 2
// when no command is given, or after the "unknown command" line. Its list names the same ten
// commands main dispatches, so a new command needs a line here and a branch there.
inline constexpr const char* kMainUsage =
    "Usage: glyphary-cli COMMAND [ARGS...]\n"
    "\n"
    "Commands:\n"
    "  info FILE... [--json]   the icons and images of icon files, libraries and executables\n"
    "  list FILE               icon names and formats of one file, quickly\n"
    "  extract INPUT... -o OUT every input's icons (files, folders) into a library (OUT.icl) or ICO files\n"
    "  export LIBRARY --format EXT -d DIR   icons of a library as ICO, ICL or image files\n"
    "  gallery LIBRARY -d DIR  a web gallery of the icons of a library\n"
    "  convert IN OUT          a picture into another image format\n"
    "  make OUT.ico --from PICTURE   an icon of every standard size drawn from a picture\n"
    "  spl list|import PKG     a published library package: its libraries, or import them\n"
    "  catalogue list|add|discover   the catalogue of libraries in the program home\n"
    "  search KEYWORD -o OUT.icl     icons of every catalogued library whose name holds KEYWORD\n"
    "\n"
    "Run 'glyphary-cli COMMAND --help' for a command's options.\n";

// Help for info; the quoted JSON key and the quoted line are escaped inside the literal.
inline constexpr const char* kInfoUsage =
    "Usage: glyphary-cli info FILE... [--json]\n"
    "\n"
    "Reads each FILE (.ico .cur .icl .dll .exe .cpl .ocx .ilb, 16-bit libraries too) and prints\n"
    "its icons, one line per icon:\n"
    "  N name: WxH@BPP, ...\n"
    "A file whose name does not say what it holds is read by its first bytes; the line\n"
    "\"  read as KIND by its content\" then follows its name (in JSON, \"readByContentAs\").\n"
    "With --json prints one JSON document with every image's size, depth, byte count,\n"
    "storage (PNG or not) and the SHA-256 of its stored block.\n"
    "Exit status: 0 when every file was read, 1 when any failed, 2 for a usage error.\n";

// Help for list; its line format is the one kInfoUsage gives for info.
inline constexpr const char* kListUsage =
    "Usage: glyphary-cli list FILE\n"
    "\n"
    "Prints the icons of FILE, one line per icon: N name: WxH@BPP, ...\n"
    "Exit status: 0 when the file was read, 1 when not, 2 for a usage error.\n";

// Help for extract, whose last lines cover picture inputs and --keep-256.
inline constexpr const char* kExtractUsage =
    "Usage: glyphary-cli extract INPUT... [-r] [--keep-256] -o OUT\n"
    "\n"
    "Reads the icons of every INPUT, a file or a folder (every file in it, image files aside;\n"
    "with -r its subfolders too, except hidden, immutable and linked ones), and writes them: to\n"
    "one icon library when OUT ends in .icl, otherwise to one .ico file per icon in the folder\n"
    "OUT (created when missing; unnamed icons are named after their input file or folder).\n"
    "Prints how many icons were written; a long walk shows its progress on a terminal.\n"
    "Exit status: 0 when every input was read and written, 1 when an input could not be read\n"
    "(the others are still written) or writing failed, 2 for a usage error.\n"
    "A picture INPUT becomes an icon of its own size, each side at most 128 pixels; with\n"
    "--keep-256 at most 256 (a 256-pixel true-colour image is stored PNG-compressed).\n";

// Help for export; the list of format extensions is part of the literal, so a new exporter needs
// its extension added here.
inline constexpr const char* kExportUsage =
    "Usage: glyphary-cli export LIBRARY --format EXT -d DIR [--size WxH] [--select LIST] [--prefix P]\n"
    "\n"
    "Writes the icons of LIBRARY (any file the program reads) into DIR with the exporter for EXT\n"
    "(ico, icl, bmp, jpg, pcx, pic, pix, pbm, png, ras, rla, rle, sgi, tga, tif, xbm, xpm):\n"
    "every image of each icon, or with --size one file per icon at that size. --select takes\n"
    "1-based positions such as 1,4-6; --prefix names unnamed icons (default Icon). For icl the\n"
    "prefix is the library's file name. Prints \"成功导出N个图标\".\n"
    "Exit status: 0 on success, 1 when reading or writing failed, 2 for a usage error.\n";

// Help for gallery, split over two usage lines for its many options.
inline constexpr const char* kGalleryUsage =
    "Usage: glyphary-cli gallery LIBRARY -d DIR [--format EXT] [--size WxH] [--cols N] [--rows N]\n"
    "                            [--title T] [--select LIST]\n"
    "\n"
    "Writes a web gallery of the icons of LIBRARY into DIR (created when missing): one image per\n"
    "icon in the format EXT (default jpg), drawn from the icon's image nearest to WxH (16..128,\n"
    "default 128x128) at that image's own size, and pages of N columns (default 4) and N rows\n"
    "(default 5, each 1..32) named after the library, with the title T (default the library's\n"
    "name). --select takes 1-based positions such as 1,4-6. Existing files are never replaced.\n"
    "Prints the first page's path.\n"
    "Exit status: 0 on success, 1 when reading or writing failed (nothing is left behind), 2 for\n"
    "a usage error.\n";

// Help for convert.
inline constexpr const char* kConvertUsage =
    "Usage: glyphary-cli convert IN OUT [--depth N]\n"
    "\n"
    "Reads the picture IN (any image format the program reads, told by its name or else by its\n"
    "first bytes) and writes it in the format of OUT's extension. A picture of several pages\n"
    "gives OUT's name followed by _1, _2, ... . --depth N (1, 4, 8, 16, 24 or 32 bits) must be a\n"
    "depth the format writes; without it the picture keeps its depth where the format takes it.\n"
    "Prints the files written, one a line.\n"
    "Exit status: 0 on success, 1 when reading or writing failed (nothing is left behind), 2 for\n"
    "a usage error.\n";

// Help for make; its usage line spans two lines like gallery's.
inline constexpr const char* kMakeUsage =
    "Usage: glyphary-cli make OUT.ico --from PICTURE [--from PICTURE...] [--sizes 16,24,32,48,64,256]\n"
    "                         [--depth 32|8|4]\n"
    "\n"
    "Writes the icon OUT.ico with one image per size (default 16, 24, 32, 48, 64 and 256; 1..256),\n"
    "each drawn from the PICTURE nearest to it: one made for that size, else the smallest larger\n"
    "one, else an SVG. An SVG (.svg, .svgz) is drawn at each size; a bitmap (any image format the\n"
    "program reads) is reduced in linear light, small sizes sharpened. At 32 bits (the default)\n"
    "the images keep their alpha and the 256 px image is stored as PNG; at 8 or 4 bits they get\n"
    "a palette of their own colours and a mask from the alpha.\n"
    "Prints OUT.ico and its formats: 1 OUT: WxH@BPP, ...\n"
    "Exit status: 0 on success, 1 when a picture cannot be read or the icon written (an existing\n"
    "OUT.ico is then left as it was), 2 for a usage error.\n";

// runSpl prints this on `out` for --help or -h given first, with status 0. It goes on `err` with
// status 2 for a missing or unknown subcommand and after an unexpected argument. The exit statuses
// and the numbering from 1 that --only takes match what runSpl and parseEntries do.
inline constexpr const char* kSplUsage =
    "Usage: glyphary-cli spl list PKG\n"
    "       glyphary-cli spl import PKG [--only N,...]\n"
    "\n"
    "list prints the package's title, collector and description, then one line per library:\n"
    "number, category, name, collector, icon count, file name.\n"
    "import writes the libraries (only entries N,... with --only; numbers from list) into the\n"
    "Library folder of the program home ($GLYPHARY_HOME, else ~/.local/share/glyphary) and adds\n"
    "them to its catalogue, printing each step.\n"
    "Exit status: 0 on success, 1 when the package cannot be read or imported, 2 for a usage error.\n";

// Help for catalogue; each backslash of the --folder example is doubled in the literal.
inline constexpr const char* kCatalogueUsage =
    "Usage: glyphary-cli catalogue list\n"
    "       glyphary-cli catalogue add PATH... [--folder \\A\\B]\n"
    "       glyphary-cli catalogue discover DIR [-r] [--folder \\A\\B]\n"
    "\n"
    "Shows or changes the catalogue of the program home. add inserts existing libraries;\n"
    "discover finds the .icl files in DIR (with -r in its subfolders too, as extract walks them)\n"
    "and inserts the new ones. --folder names the catalogue folder (created when missing; the\n"
    "root by default).\n"
    "Exit status: 0 on success, 1 when a library was missing or listed already, 2 for a usage error.\n";

// runSearch prints this for --help, after an unknown option, for a second keyword, and when the
// keyword or -o is missing. The depth and size lists repeat those in runSearch's error messages,
// and the exit statuses match its returns.
inline constexpr const char* kSearchUsage =
    "Usage: glyphary-cli search KEYWORD [--depth 1,4,8,15,16,24,32] [--size 16,24,32,48,64,80,96,128,other]\n"
    "                           -o OUT.icl\n"
    "\n"
    "Searches every library of the program home's catalogue for icons whose name holds KEYWORD\n"
    "(letters in any case) and that have an image of one of the depths and of one of the sizes\n"
    "given (any by default), and writes them to the library OUT.icl.\n"
    "Exit status: 0 when icons were found and written, 1 when none were found or writing failed,\n"
    "2 for a usage error.\n";

}  // namespace glyphary::cli
