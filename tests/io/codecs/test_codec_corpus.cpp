// Every real file of our formats in the shared corpus: read, or refused with one of the
// codecs' texts, never a crash. What each folder is expected to yield is checked too.
#include <gtest/gtest.h>

#include "io/codecs/AniCodec.h"
#include "io/codecs/CodecSupport.h"
#include "io/codecs/CodecTestSupport.h"
#include "io/codecs/EmfCodec.h"
#include "io/codecs/IcoCodec.h"
#include "io/codecs/PicCodec.h"
#include "io/codecs/PsdCodec.h"
#include "support/TestSupport.h"

using namespace glyphary;
using namespace glyphary::codecs;

namespace {

struct Outcome {
    std::vector<std::string> failed;  // file names
    std::size_t read = 0;
    std::size_t frames = 0;  // of the files read
};

Outcome readAll(const std::string& folder, const std::vector<std::string>& extensions, codectest::Reader reader) {
    Outcome outcome;
    for (const auto& path : codectest::filesIn(testsupport::corpusDir() / folder, extensions)) {
        auto bytes = testsupport::readFile(path);
        CodecImage image;
        std::string error;
        const std::string name = path.filename().string();
        if (reader({bytes.data(), bytes.size()}, image, error)) {
            ++outcome.read;
            outcome.frames += image.frames.size();
            EXPECT_FALSE(image.frames.empty()) << name;
            for (const CodecFrame& f : image.frames)
                EXPECT_EQ(f.image.pixels.size(), static_cast<std::size_t>(f.image.width) * f.image.height * 4) << name;
        } else {
            outcome.failed.push_back(name);
            EXPECT_TRUE(error == kDamagedData || error == kNotAnImage || error == kUnsupportedFormat)
                << name << ": " << error;
            EXPECT_TRUE(image.frames.empty()) << name;
        }
    }
    return outcome;
}

}  // namespace

TEST(CodecCorpus, AnimatedCursorsAllRead) {
    Outcome ani = readAll("ani", {".ani", ".cur"}, readAni);
    EXPECT_EQ(ani.failed, std::vector<std::string>{});
    EXPECT_EQ(ani.read, 29u);
    // Files with the size quirks: their steps all come through.
    struct Case {
        const char* file;
        std::size_t frames;
    };
    for (const Case& c : {Case{"kimageformats__test.ani", 4},             // INFO list 2 bytes too long
                          Case{"gdkpixbuf-fail__CVE-2022-48622.ani", 2},  // frame past its list, garbage after
                          Case{"webamp-fixture__AfterShock_Digital_2003__close.cur", 16},  // RIFF size 0
                          Case{"webamp-fixture__Super_Mario_Amp_2__close.cur", 17},        // RIFF size 8 too big
                          Case{"capitaine__working-in-background.ani", 23}}) {             // 22 frames, 23 steps
        auto bytes = testsupport::readFile(testsupport::corpusDir() / "ani" / c.file);
        CodecImage image;
        std::string error;
        EXPECT_TRUE(readAni({bytes.data(), bytes.size()}, image, error)) << c.file;
        EXPECT_EQ(image.frames.size(), c.frames) << c.file;
    }
    // The same files under their .cur names go through the cursor reader.
    Outcome cur = readAll("ani", {".cur"}, readCur);
    EXPECT_EQ(cur.failed, std::vector<std::string>{});
}

TEST(CodecCorpus, IconsAndCursorsReadUnlessBroken) {
    // Every file refused here yields no image in other tools either: truncated, a directory
    // or bitmap header that does not add up, a broken PNG entry, or no entries at all.
    Outcome ico = readAll("ico", {".ico"}, readIco);
    EXPECT_EQ(ico.read, 117u);
    EXPECT_EQ(ico.frames, 404u) << "every image of a multi-image icon";
    EXPECT_EQ(
        ico.failed,
        (std::vector<std::string>{
            "besticon__broken.ico", "dotnet__invalid.ico", "dotnet__overflowicon.ico", "gdkpixbuf-fail__bug778204.ico",
            "gdkpixbuf-fail__bug779012.ico", "gdkpixbuf-fail__invalid.1.ico", "gdkpixbuf-fail__invalid.3.ico",
            "gdkpixbuf-randmod__bad-header.ico", "gdkpixbuf-randmod__bug776040.ico", "gdkpixbuf-randmod__crash.ico",
            "gdkpixbuf-randmod__invalid.2.ico", "imagers-bad__Bad_smile-incorrect-image-length.ico",
            "imagers-regression__crash-981fee302fe0fc543ee48292cc3d6ace7e97e633.ico",
            "imagers-regression__oom-0d0085eb7f66ea55d9119206235cd29e089b9140.ico",
            "imagers-regression__oom-ff076e7064c13ec1f8e2c5bbbfb7a77a08db2361.ico", "imagers__truncated_mask_32bpp.ico",
            "pillow__decompression_bomb.ico"}));
    Outcome cur = readAll("cur", {".cur"}, readCur);
    EXPECT_EQ(cur.read, 92u);
    EXPECT_EQ(cur.frames, cur.read) << "a cursor file gives its best image";
    EXPECT_EQ(cur.failed,
              (std::vector<std::string>{"pillow__mask_1.cur", "pillow__mask_L.cur", "pillow__no_cursors.cur"}));
}

TEST(CodecCorpus, SoftImagePicturesRead) {
    Outcome pic = readAll("img/pic", {".pic"}, readPic);
    EXPECT_EQ(pic.failed, std::vector<std::string>{});
}

TEST(CodecCorpus, PhotoshopDocumentsReadUnlessOutOfScope) {
    Outcome psd = readAll("img/psd", {".psd"}, readPsd);
    // 16-bit, 1-bit and multichannel documents are refused; one file's packed rows overflow.
    EXPECT_EQ(psd.failed, (std::vector<std::string>{"kimageformats__argb16-raw-affinityphoto-1.8.5.psd",
                                                    "kimageformats__bitmap.psd", "kimageformats__mch1-8bits.psd",
                                                    "kimageformats__rgb16-raw-affinityphoto-1.8.5.psd",
                                                    "oiio__psd_bitmap.psd", "pillow__combined_larger_than_size.psd"}));
}

TEST(CodecCorpus, MetafilesRenderUnlessTheHeaderIsBroken) {
    Outcome emf = readAll("img/emf", {".emf"}, readEmf);
    // One header claims more bytes than the file has; one is not a metafile header at all.
    EXPECT_EQ(emf.failed, (std::vector<std::string>{"libemf2svg-corrupted__bad_corrupted_2014-12-02-215338.emf",
                                                    "libemf2svg-corrupted__bad_corrupted_2014-12-02-215428.emf"}));
}
