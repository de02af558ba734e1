/*
 * Checks ConvertImageFile against a temporary folder. An icon file holding two images is converted
 * into several formats, and each page must become its own file at the depth asked, numbered from 1
 * before the extension. Refused conversions must return false, give the expected message, report
 * no written files and leave no output behind.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "io/ISeeBitmap.h"
#include "io/ImageConvert.h"
#include "support/IconFixtures.h"
#include "support/TestSupport.h"

using namespace glyphary;
namespace fs = std::filesystem;

TEST(ImageConvert, PagesBecomeNumberedFilesInTheDepthAsked) {
    testsupport::TempDir dir;
    // Two images, and a name that says nothing of what the file holds.
    testsupport::writeFile(dir.path() / "icon", testsupport::icoFile({testsupport::iconBlock(32, 32, 32),
                                                                      testsupport::iconBlock(16, 16, 4)}));
    struct Case {
        const char* output;
        int bitCount;
        std::vector<std::string> files;
        int loadedBits;
    };
    // A bit count of 0 leaves the depth to the converter, and here the PNG reads back at 32 bits.
    // The first case writes into a subfolder that the fresh temporary folder does not yet hold.
    for (const Case& c : {Case{"out/a.bmp", 8, {"out/a_1.bmp", "out/a_2.bmp"}, 8},
                          Case{"b.png", 0, {"b_1.png", "b_2.png"}, 32}, Case{"c.xbm", 1, {"c_1.xbm", "c_2.xbm"}, 1}}) {
        SCOPED_TRACE(c.output);
        std::vector<std::string> written;
        std::string error;
        ASSERT_TRUE(ConvertImageFile(dir.file("icon"), dir.file(c.output), c.bitCount, written, error)) << error;
        ASSERT_EQ(written.size(), c.files.size());
        for (std::size_t i = 0; i < written.size(); ++i) EXPECT_EQ(written[i], dir.file(c.files[i]));
        TISeeBitmap first;
        // Only the first written file is reloaded: a width of 32 shows that pages follow the
        // icon's image order.
        first.LoadFromFile(written[0]);
        EXPECT_EQ(first.Width(), 32);
        EXPECT_EQ(first.BitCountLoaded(), c.loadedBits);
    }
}

TEST(ImageConvert, RefusalsLeaveNothingBehind) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir.path() / "a.ico", testsupport::icoFile({testsupport::iconBlock(16, 16, 4)}));
    testsupport::writeFile(dir.path() / "junk.png", {1, 2, 3});
    testsupport::writeFile(dir.path() / "file", {1});
    struct Case {
        const char* input;
        const char* output;
        int bitCount;
        const char* error;
    };
    // The cases are a format with no saver, a depth the JPEG saver refuses, bytes that are not a
    // PNG, and an output folder whose path runs through the regular file named file.
    for (const Case& c :
         {Case{"a.ico", "x.gif", 0, "不支持保存这种格式"}, Case{"a.ico", "x.jpg", 4, "不支持这种颜色深度"},
          Case{"junk.png", "x.bmp", 0, "图像数据已经被破坏."},
          Case{"a.ico", "file/x.bmp", 0, "写入 FILE/x.bmp 失败: 文件读/写失败. Not a directory"}}) {
        std::vector<std::string> written;
        std::string error;
        EXPECT_FALSE(ConvertImageFile(dir.file(c.input), dir.file(c.output), c.bitCount, written, error));
        std::string expected = c.error;
        // The last message quotes the output path, so the FILE placeholder is swapped for the full
        // path of file before comparing.
        if (const auto at = expected.find("FILE"); at != std::string::npos) expected.replace(at, 4, dir.file("file"));
        EXPECT_EQ(error, expected) << c.output;
        EXPECT_TRUE(written.empty());
    }
    EXPECT_FALSE(fs::exists(dir.path() / "x.bmp"));
}
