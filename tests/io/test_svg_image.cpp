/*
 * Tests the SVG route end to end. renderSvg must draw each requested size from the document
 * itself, not shrink one large render. renderSvgNatural and the two file readers must bound
 * declared sizes, refuse damaged or over-inflating input, and leave files and addresses named
 * inside a document untouched. runFilter must stop a helper process that runs too long or writes
 * too much, and say how it ended. parseSvgReply must accept only replies whose header and pixel
 * bytes match what was asked for.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstring>

#include "core/PngImage.h"
#include "core/Resample.h"
#include "io/ISeeBitmap.h"
#include "io/IconIO.h"
#include "io/SvgImage.h"
#include "support/TestSupport.h"

using namespace glyphary;

namespace {

// Copies the characters byte for byte, with no terminator added.
std::vector<std::uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

std::vector<std::uint8_t> gzipped(const std::vector<std::uint8_t>& plain) {
    z_stream z{};
    // A window-bits value of 16 + MAX_WBITS makes zlib write a gzip wrapper rather than a zlib
    // one, so the result begins with the gzip signature, as a compressed SVG file does.
    deflateInit2(&z, 9, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    // deflateBound gives the largest size the output can reach for this input, so a single deflate
    // call with Z_FINISH always has room to complete.
    std::vector<std::uint8_t> out(deflateBound(&z, plain.size()));
    z.next_in = const_cast<Bytef*>(plain.data());
    z.avail_in = static_cast<uInt>(plain.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    // Cuts the buffer down to the bytes deflate actually wrote.
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// A bar 16 units wide at x = 120 of a 256-unit drawing, drawn with crisp edges: at 16 px it
// fills exactly one pixel column, while the 256 px drawing reduced to 16 px spreads it over two.
constexpr std::string_view kCrispBar =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
<rect width="256" height="256" fill="#fff"/>
<rect x="120" y="16" width="16" height="224" fill="#000" shape-rendering="crispEdges"/></svg>)";

}  // namespace

TEST(SvgImage, EachSizeIsDrawnAtThatSize) {
    std::vector<RgbaImage> images;
    std::string error;
    // Both sizes go in one call, and the images come back in the order the sizes were listed.
    ASSERT_TRUE(renderSvg(bytesOf(kCrispBar), {{16, 16}, {256, 256}}, images, error)) << error;
    ASSERT_EQ(images.size(), 2u);
    ASSERT_EQ(images[0].width, 16);
    ASSERT_EQ(images[1].width, 256);
    // Shrinks the large render the way a single big drawing would be reduced, for comparison with
    // the direct 16 px drawing.
    const RgbaImage reduced = resampleRgba(images[1], 16, 16);
    // Column 7 is solid black when drawn at 16 px; reduced from 256 px it is half grey.
    EXPECT_EQ(images[0].at(7, 8)[0], 0);
    // The bar spans 120/16 = 7.5 to 136/16 = 8.5 in 16 px units. Crisp edges snap it onto column 7
    // alone, so column 8 stays white.
    EXPECT_EQ(images[0].at(8, 8)[0], 255);
    // After the reduction, columns 7 and 8 each hold half the bar and sit near 128. The bounds
    // only require that neither is pure black nor pure white.
    EXPECT_GT(reduced.at(7, 8)[0], 64);
    EXPECT_LT(reduced.at(8, 8)[0], 192);
}

TEST(SvgImage, OutsideReferencesAreNeitherLoadedNorTouched) {
    testsupport::TempDir dir;
    RgbaImage red(4, 4);
    // Sets the red and alpha bytes of each RGBA pixel to 255 and leaves green and blue at 0,
    // giving an opaque red square.
    for (std::size_t i = 0; i < red.pixels.size(); i += 4) red.pixels[i] = red.pixels[i + 3] = 255;
    std::vector<std::uint8_t> png;
    std::string error;
    ASSERT_TRUE(encodePng(red, png, error));
    testsupport::writeFile(dir.path() / "secret.png", png);

    // A listening socket that the document names: no connection may arrive.
    const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The zeroed address leaves port 0, so the kernel picks a free loopback port; getsockname
    // reads it back to build the URL.
    ASSERT_EQ(::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(server, 4), 0);
    socklen_t length = sizeof address;
    ::getsockname(server, reinterpret_cast<sockaddr*>(&address), &length);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/secret.png";

    // Non-blocking, so the later read fails at once when no event is queued instead of waiting.
    const int watch = ::inotify_init1(IN_NONBLOCK);
    // Queues an event if anything opens or reads the PNG from here until the end of the test.
    ASSERT_GE(::inotify_add_watch(watch, dir.file("secret.png").c_str(), IN_OPEN | IN_ACCESS), 0);

    std::string document = R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink")"
                           R"( width="32" height="32"><rect width="32" height="32" fill="#00f"/>)";
    // The same PNG is named four ways: a bare name relative to the document, an absolute path, a
    // file URL, and the loopback http URL.
    for (const std::string& href :
         {std::string("secret.png"), dir.file("secret.png"), "file://" + dir.file("secret.png"), url})
        document += R"(<image width="32" height="32" xlink:href=")" + href + R"("/>)";
    // A use element pointing into another SVG and a stylesheet import of the http URL are two
    // further ways to reach outside the document.
    document += R"(<use xlink:href="secret.svg#x"/><style>@import url(")" + url + R"(");</style></svg>)";
    testsupport::writeFile(dir.path() / "doc.svg", bytesOf(document));

    // Read as a picture file (beside the file it names) and imported as an icon.
    TISeeBitmap picture;
    // Loaded from disk beside secret.png, so a relative href could resolve if it were followed.
    picture.LoadFromFile(dir.file("doc.svg"));
    ASSERT_EQ(picture.Width(), 32) << picture.LastError();
    // Steps four bytes at a time to read each pixel's red byte. The background is pure blue, so
    // any red at all means the PNG was drawn.
    for (std::size_t i = 0; i < picture.Pixels().pixels.size(); i += 4)
        ASSERT_EQ(picture.Pixels().pixels[i], 0) << "the named picture was drawn";
    TIconIO io;
    io.Initialize(dir.file("glyphary.ini"));
    TKvIconList icons;
    int count = 0;
    // The icon import is the second entry point and must see the same document as one icon.
    ASSERT_TRUE(io.ImportFile(icons, dir.file("doc.svg"), count)) << io.LastError();
    EXPECT_EQ(count, 1);

    char events[4096];
    // A non-blocking read with nothing queued returns -1, so a negative result means the file was
    // never opened or read.
    EXPECT_LT(::read(watch, events, sizeof events), 0) << "the named file was opened";
    // On the non-blocking socket, accept fails when no connection is waiting.
    EXPECT_LT(::accept(server, nullptr, nullptr), 0) << "the named address was asked";
    ::close(watch);
    ::close(server);
}

TEST(SvgImage, DeclaredSizesAndDocumentsAreBounded) {
    // Forty MiB of blanks compress to a small gzip stream that would inflate to that size again,
    // which is the bomb case below.
    std::string spaces(40u << 20, ' ');
    struct Case {
        const char* name;
        std::vector<std::uint8_t> data;
        int width, height;  // 0: refused
    };
    const Case cases[] = {
        {"huge square", bytesOf(R"(<svg xmlns="http://www.w3.org/2000/svg" width="1000000" height="1000000"/>)"), 1024,
         1024},
        {"huge and thin", bytesOf(R"(<svg xmlns="http://www.w3.org/2000/svg" width="1e9" height="1e6"/>)"), 1024, 1},
        {"view box only", bytesOf(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 20"/>)"), 40, 20},
        {"compressed", gzipped(bytesOf(kCrispBar)), 256, 256},
        {"compression bomb", gzipped(bytesOf("<svg>" + spaces + "</svg>")), 0, 0},
        {"not a document", bytesOf("just text"), 0, 0},
        {"damaged compression", {0x1F, 0x8B, 8, 0, 1, 2, 3}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RgbaImage image;
        std::string error;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(renderSvgNatural(c.data, 1024, image, error), c.width > 0) << error;
        // The ten-second ceiling catches input that is refused only after long work, such as the
        // bomb.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
        if (c.width == 0) {
            EXPECT_FALSE(error.empty());
        }
    }
    std::vector<RgbaImage> images;
    std::string error;
    // A 2048 by 16 request is refused even though the document itself renders at other sizes.
    EXPECT_FALSE(renderSvg(bytesOf(kCrispBar), {{2048, 16}}, images, error));
}

TEST(SvgImage, TheDrawingProcessIsStoppedWhenItRunsLongOrWritesTooMuch) {
    struct Case {
        const char* script;
        const char* error;
    };
    // Each script fails differently. Closing stdout and stderr first means end-of-file on the
    // pipes no longer signals the child's exit, so only the time limit can stop it. The last
    // script kills its own shell with signal 9.
    for (const Case& c :
         {Case{"sleep 30", "处理时间太长, 已停止."}, Case{"yes", "输出数据太多."},
          Case{"echo broken >&2; exit 3", "broken"}, Case{"exec >&- 2>&-; sleep 30", "处理时间太长, 已停止."},
          Case{"kill -9 $$", "处理被中止 (信号 9)."}}) {
        SCOPED_TRACE(c.script);
        std::vector<std::uint8_t> output;
        std::string error;
        const auto start = std::chrono::steady_clock::now();
        // "input" is fed to the child's standard input, and the error text must match how the
        // child ended.
        EXPECT_FALSE(runFilter("/bin/sh", {"-c", c.script}, bytesOf("input"), 1 << 16, 300, output, error));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(output.empty());
    }
    // A child that reads nothing of a large input is no harm to the caller.
    std::vector<std::uint8_t> output;
    std::string error;
    EXPECT_TRUE(
        runFilter("/bin/sh", {"-c", "printf ok"}, std::vector<std::uint8_t>(8u << 20), 16, 5000, output, error));
    EXPECT_EQ(std::string(output.begin(), output.end()), "ok");
}

TEST(SvgImage, RepliesOutsideTheAgreedFormAreRefused) {
    // A reply header is four magic bytes, then width and height as 32-bit little-endian values.
    auto header = [](std::uint32_t w, std::uint32_t h) {
        std::vector<std::uint8_t> b = {'G', 'S', 'V', 'G'};
        for (std::uint32_t v : {w, h})
            for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        return b;
    };
    auto image = [&](std::uint32_t w, std::uint32_t h) {
        auto b = header(w, h);
        // Appends four bytes per pixel, each set to 7. The 4ull keeps the product in 64 bits.
        b.resize(b.size() + 4ull * w * h, 7);
        return b;
    };
    auto two = image(2, 1);
    const auto second = image(1, 1);
    // A 2 by 1 image followed by a 1 by 1 image in one reply.
    two.insert(two.end(), second.begin(), second.end());
    struct Case {
        const char* name;
        std::vector<std::uint8_t> reply;
        std::size_t expected;
        bool ok;
    };
    const Case cases[] = {
        {"one image", image(2, 3), 1, true},
        {"two images", two, 2, true},
        {"fewer than asked", image(2, 3), 2, false},
        {"short pixels", header(2, 3), 1, false},
        {"too wide", header(5000, 1), 1, false},
        {"zero height", header(4, 0), 1, false},
        {"wrong magic", bytesOf("XSVG\1\0\0\0\1\0\0\0abcd"), 1, false},
        {"empty", {}, 0, false},
    };
    for (const Case& c : cases) {
        std::vector<RgbaImage> out;
        EXPECT_EQ(parseSvgReply(c.reply, c.expected, out), c.ok) << c.name;
    }
}
