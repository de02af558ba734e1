/*
 * Helpers the codec tests share. They locate generated samples and their raw reference pixels in
 * the test corpus, compare decoded pictures against them, build a synthetic test picture, list
 * corpus files by extension, and run the GraphicsMagick command-line tool as an independent
 * decoder. Failures come back as a default image, an empty optional or a non-empty message string,
 * so tests can assert on them directly.
 */
#include "io/codecs/CodecTestSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "support/TestSupport.h"

namespace codectest {

using glyphary::RgbaImage;

std::filesystem::path samplePath(const std::string& name) {
    return testsupport::corpusDir() / "generated" / "samples" / name;
}

RgbaImage reference(const std::string& name) {
    // The size is chosen by name: rfind with position 0 is a starts-with test. Names beginning
    // with "c32" are 32x32, and every other reference is 64x48.
    RgbaImage image = name.rfind("c32", 0) == 0 ? RgbaImage(32, 32) : RgbaImage(64, 48);
    auto bytes = testsupport::readFile(testsupport::corpusDir() / "generated" / "reference" / (name + ".rgba8"));
    // A reference file whose byte count does not match width * height * 4 yields a
    // default-constructed image instead of a partly filled one.
    if (bytes.size() != image.pixels.size()) return {};
    image.pixels = std::move(bytes);
    return image;
}

std::string comparePixels(const RgbaImage& actual, const RgbaImage& expected, int tolerance) {
    std::ostringstream s;
    if (actual.width != expected.width || actual.height != expected.height) {
        s << "size " << actual.width << "x" << actual.height << ", expected " << expected.width << "x"
          << expected.height;
        return s.str();
    }
    // Rows are scanned top to bottom, so the message names the first differing pixel in reading
    // order and stops there.
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x) {
            const std::uint8_t *a = actual.at(x, y), *e = expected.at(x, y);
            // All four channels, alpha included, must be within the tolerance. With the default of
            // 0 this is exact equality.
            const bool close = std::equal(a, a + 4, e, [&](int p, int q) { return std::abs(p - q) <= tolerance; });
            // A pixel fully transparent in both pictures passes even when its colour channels
            // differ.
            if (!close && !(a[3] == 0 && e[3] == 0)) {
                s << "pixel (" << x << "," << y << ") is " << int(a[0]) << "," << int(a[1]) << "," << int(a[2]) << ","
                  << int(a[3]) << ", expected " << int(e[0]) << "," << int(e[1]) << "," << int(e[2]) << ","
                  << int(e[3]);
                return s.str();
            }
        }
    return {};
}

double meanAbsError(const RgbaImage& actual, const RgbaImage& expected) {
    // 1e9 means the pictures cannot be compared, because the sizes differ or there is nothing to
    // average. Any reasonable threshold then fails.
    if (actual.width != expected.width || actual.height != expected.height || actual.pixels.empty()) return 1e9;
    double sum = 0;
    // The bytes are promoted to int before subtracting, so the difference is signed. For example,
    // 10 against 250 adds 240.
    for (std::size_t i = 0; i < actual.pixels.size(); ++i) sum += std::abs(actual.pixels[i] - expected.pixels[i]);
    // Divided by the channel count, not the pixel count, so the result is a per-channel error from
    // 0 to 255.
    return sum / static_cast<double>(actual.pixels.size());
}

RgbaImage firstFrame(Reader reader, const std::vector<std::uint8_t>& bytes, std::string* error) {
    glyphary::codecs::CodecImage image;
    std::string text;
    // A reader that reports success but yields no frames also counts as a failure. The error is
    // then whatever text the reader left, which may be empty.
    if (!reader({bytes.data(), bytes.size()}, image, text) || image.frames.empty()) {
        if (error) *error = text;
        return {};
    }
    return std::move(image.frames.front().image);
}

RgbaImage testPicture(int width, int height) {
    // The picture is cut into three horizontal bands that stress run-length coding differently:
    // flat blocks, a gradient and a mixed band.
    RgbaImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = image.at(x, y);
            if (y < height / 3) {  // wide blocks of a few colours: long runs
                // Blocks are 7 pixels wide and 5 tall. Pixel (14, 5) is block 2 + 1 = 3, giving
                // red 180, green 165 and blue 200. Larger block numbers wrap modulo 256 through
                // the casts.
                const int block = x / 7 + y / 5;
                p[0] = static_cast<std::uint8_t>(block * 60);
                p[1] = static_cast<std::uint8_t>(255 - block * 30);
                p[2] = static_cast<std::uint8_t>(block % 2 ? 200 : 16);
            } else if (y < 2 * height / 3) {  // a gradient: no runs at all
                // std::max keeps a width or height of 1 from dividing by zero.
                p[0] = static_cast<std::uint8_t>(x * 255 / std::max(1, width - 1));
                p[1] = static_cast<std::uint8_t>(y * 255 / std::max(1, height - 1));
                p[2] = static_cast<std::uint8_t>((x * 7 + y * 13) & 0xFF);
            } else {  // pairs and singles mixed
                // Where (x / 2) % 3 is 0, pixels come in pairs valued x itself, and all others are
                // 128. So x = 0..7 gives 0, 1, 128, 128, 128, 128, 6, 7.
                const int v = (x / 2) % 3 == 0 ? x : 128;
                p[0] = p[1] = static_cast<std::uint8_t>(v);
                p[2] = static_cast<std::uint8_t>(255 - v);
            }
            // Alpha is 255 everywhere, so comparePixels' exception for transparent pixels never
            // hides a difference in this picture.
            p[3] = 255;
        }
    return image;
}

std::vector<std::filesystem::path> filesIn(const std::filesystem::path& folder,
                                           const std::vector<std::string>& extensions) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string ext = entry.path().extension().string();
        // The extension is lower-cased, so ".ICO" matches ".ico". The wanted list must already be
        // lower case and include the dot.
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (std::find(extensions.begin(), extensions.end(), ext) != extensions.end()) files.push_back(entry.path());
    }
    // directory_iterator order is unspecified, so sorting keeps the result and any failure lists
    // derived from it stable between runs.
    std::sort(files.begin(), files.end());
    return files;
}

// A zero exit status from "gm version" is taken to mean the tool is available. Its output is
// discarded.
bool haveGraphicsMagick() { return std::system("gm version >/dev/null 2>&1") == 0; }

std::optional<RgbaImage> readWithGraphicsMagick(const std::string& path) {
    testsupport::TempDir dir;
    const std::string raw = dir.file("out.rgba"), size = dir.file("size.txt");
    // Single quotes keep spaces in the path from splitting the shell command.
    const std::string quoted = "'" + path + "'";
    // Two runs: identify writes "width height" to size.txt, and convert writes raw 8-bit RGBA to
    // out.rgba. If either exits non-zero the result is nullopt.
    if (std::system(("gm identify -format '%w %h' " + quoted + " >'" + size + "' 2>/dev/null").c_str()) != 0 ||
        std::system(("gm convert " + quoted + " -depth 8 'rgba:" + raw + "' 2>/dev/null").c_str()) != 0)
        return std::nullopt;
    const auto text = testsupport::readFile(size);
    int width = 0, height = 0;
    // If size.txt does not parse, width and height stay 0 and the check below rejects the result.
    std::istringstream(std::string(text.begin(), text.end())) >> width >> height;
    RgbaImage image(width, height);
    auto bytes = testsupport::readFile(raw);
    // The raw output must hold exactly width * height * 4 bytes, for example 12288 for 64x48.
    if (width <= 0 || bytes.size() != image.pixels.size()) return std::nullopt;
    image.pixels = std::move(bytes);
    return image;
}

std::optional<RgbaImage> readWithGraphicsMagick(const std::vector<std::uint8_t>& file, const std::string& format) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir.path() / ("in." + format), file);
    // The "format:" prefix names the format to gm explicitly instead of letting it guess. The
    // temporary folder lives until this call returns, which covers the read.
    return readWithGraphicsMagick(format + ":" + dir.file("in." + format));
}

}  // namespace codectest
