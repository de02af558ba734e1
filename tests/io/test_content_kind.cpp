/*
 * Tests ContentKind, which names what a byte buffer holds from its first bytes or returns an empty
 * string. Also tests TIconIO::ImportFile, which must pick its reader from the content when a
 * file's name has no extension or a wrong one. Files are written to a temporary folder, including
 * a program copied from the corpus and a named pipe.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "io/ContentKind.h"
#include "io/IconIO.h"
#include "support/IconFixtures.h"
#include "support/TestSupport.h"

using namespace glyphary;
namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

}  // namespace

TEST(ContentKind, FirstBytesNameWhatAFileHolds) {
    using namespace std::string_view_literals;
    struct Case {
        std::string_view head;
        const char* kind;
    };
    // Near misses must give an empty string: a directory count of zero, a RIFF form other than
    // ACON, and BMW and Pascal, which share first letters with BMP and PBM. So must HTML, and
    // input shorter than any signature, such as a lone M. An SVG may begin with a byte-order mark
    // and whitespace before its XML declaration.
    for (const Case& c : {Case{"\0\0\1\0\1\0"sv, "ICO"},
                          Case{"\0\0\2\0\2\0"sv, "CUR"},
                          Case{"\0\0\1\0\0\0"sv, ""},  // an empty directory is nothing to read
                          Case{"RIFF\0\0\0\0ACONanih"sv, "ANI"},
                          Case{"RIFF\0\0\0\0WAVEfmt "sv, ""},
                          Case{"MZ\x90\0"sv, "EXE"},
                          Case{"KVSOFT_PICTOFORM_LIBRARY\0"sv, "ILB"},
                          Case{"\x89PNG\r\n\x1a\n"sv, "PNG"},
                          Case{"GIF89a"sv, "GIF"},
                          Case{"\xff\xd8\xff\xe0"sv, "JPG"},
                          Case{"BM\x36\0\0\0\0\0\0\0"sv, "BMP"},
                          Case{"BMW 320i"sv, ""},
                          Case{"P6\n3 2\n"sv, "PBM"},
                          Case{"Pascal"sv, ""},
                          Case{"/* XPM */"sv, "XPM"},
                          Case{"II*\0"sv, "TIF"},
                          Case{"\x0a\x05\x01\x08"sv, "PCX"},
                          Case{"<svg xmlns="sv, "SVG"},
                          Case{"\xef\xbb\xbf\n  <?xml "sv, "SVG"},
                          Case{"<!DOCTYPE svg PUBLIC"sv, "SVG"},
                          Case{"<html>"sv, ""},
                          Case{"\x1f\x8b\x08\0"sv, "SVGZ"},
                          Case{""sv, ""},
                          Case{"M"sv, ""}}) {
        const auto bytes = bytesOf(c.head);
        // PrintToString shows the head's embedded zero bytes in a failure message.
        EXPECT_EQ(ContentKind(bytes), c.kind) << testing::PrintToString(std::string(c.head));
    }
}

TEST(ContentKind, FilesWhoseNameSaysNothingOrTheWrongThingAreReadByTheirContent) {
    testsupport::TempDir dir;
    const auto ico = testsupport::icoFile({testsupport::iconBlock(16, 16, 4), testsupport::iconBlock(32, 32, 32)});
    // The same ICO bytes under a PNG name and under no extension must both be read as ICO.
    testsupport::writeFile(dir.path() / "holds-ico.png", ico);
    testsupport::writeFile(dir.path() / "holds-ico", ico);
    testsupport::writeFile(dir.path() / "garbage.png", bytesOf("not a picture at all"));
    testsupport::writeFile(dir.path() / "garbage", bytesOf("not a picture at all"));
    // A program under a .bin name can only be recognised by its content.
    fs::copy_file(testsupport::corpusDir() / "pe32/doslib__dispdib_win32_hello.exe", dir.path() / "program.bin");
    // A named pipe is not a regular file, so importing it must fail with the not-supported text.
    ASSERT_EQ(::mkfifo(dir.file("pipe.dat").c_str(), 0600), 0);

    TIconIO io;
    io.Initialize(dir.file("glyphary.ini"));
    struct Case {
        const char* file;
        bool ok;
        const char* readAs;  // by content, or the error of a failure
        int icons;
    };
    // readAs is compared with ReadByContentAs after a success and with LastError after a failure.
    // Garbage under a .png name fails with a different text than garbage with no extension.
    for (const Case& c :
         {Case{"holds-ico.png", true, "ICO", 1}, Case{"holds-ico", true, "ICO", 1}, Case{"program.bin", true, "EXE", 1},
          Case{"garbage.png", false, "图像数据已经被破坏.", 0}, Case{"garbage", false, "Not support this file.", 0},
          Case{"pipe.dat", false, "Not support this file.", 0}}) {
        SCOPED_TRACE(c.file);
        TKvIconList icons;
        int count = 0;
        EXPECT_EQ(io.ImportFile(icons, dir.file(c.file), count), c.ok);
        EXPECT_EQ(c.ok ? io.ReadByContentAs() : io.LastError(), c.readAs);
        EXPECT_EQ(icons.Count(), c.icons);
        EXPECT_EQ(count, c.icons);
    }
    TKvIconList icons;
    int count = 0;
    // The counts above are icons, not images: the one ICO icon holds both the 16 and the 32 pixel
    // image.
    ASSERT_TRUE(io.ImportFile(icons, dir.file("holds-ico"), count));
    EXPECT_EQ(icons.Items(0).ImageCount(), 2);
}
