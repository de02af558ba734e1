/*
 * Reads every generated sample through TISeeBitmap and compares it with a raw RGBA reference
 * picture. ruleFor picks each sample's rule by file name, which tells which reference applies and
 * whether the format is lossy. Samples listed in knownDifferences must still differ, and only in
 * the stated way, which unexplained checks pixel by pixel. A second test only asks that every
 * real-world image either reads or fails with a message.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>

#include "io/ISeeBitmap.h"
#include "support/TestSupport.h"

using namespace glyphary;

namespace {

struct Rule {
    // A pattern ending in * must start the name; any other pattern may appear anywhere in it.
    std::vector<const char*> patterns;  // prefixes ("x*") or parts of the name
    // An empty reference string makes the test skip the comparison.
    const char* reference;              // nullptr: only size and that it is not blank
    bool lossy;
};

// Which reference picture a sample decodes to; the first matching rule wins.
const std::vector<Rule>& rules() {
    // Order matters: jpg8grey must come before jpg, and specific prefixes before the substring
    // rules. The empty pattern matches every name, so the last rule catches the rest.
    static const std::vector<Rule> table = {
        {{"gif_anim3*", "gif_single*"}, "src_rgb", false},
        {{"ico_multi*", "png_2*", "xpm2*"}, "", false},
        {{"ico4_icotool*"}, "c32p", false},
        {{"cur*", "ico_icotool*", "ani_*"}, "c32", false},
        {{"pcd*", "pcds*", "wmf*", "apm*", "emf*"}, nullptr, false},
        {{"alpha8*"}, "alpha", false},
        {{"jpg8grey*"}, "src_grey", true},
        {{"jpg*", "tif24_jpeg*"}, "src_rgb", true},
        {{"rgba32", "bmp32", "png_32", "tga32", "tif32", "psd_rgba", "rla32", "pic32", "xpm_alpha"}, "src_rgba", false},
        {{"grey", "png_g8", "pgm", "bw8", "matte8", "mask8", "rle8"}, "src_grey", false},
        {{"bmp1_*", "pcx1_*", "ras1_*", "tif1_*", "jbg*", "jbig*", "pbm*", "xbm*", "png_1_*"}, "src_bw", false},
        {{"bmp16*", "tga16*"}, "src_rgb", true},
        {{""}, "src_rgb", false},
    };
    return table;
}

const Rule& ruleFor(const std::string& name) {
    for (const Rule& rule : rules())
        for (std::string pattern : rule.patterns) {
            // The * is removed before matching, so jpg* tests whether the name starts with jpg.
            const bool prefix = !pattern.empty() && pattern.back() == '*';
            if (prefix) pattern.pop_back();
            if (prefix ? name.rfind(pattern, 0) == 0 : name.find(pattern) != std::string::npos) return rule;
        }
    return rules().back();
}

RgbaImage reference(const std::string& name) {
    auto bytes = testsupport::readFile(testsupport::corpusDir() / "generated/reference" / (name + ".rgba8"));
    // Reference files are raw RGBA: 4096 bytes give 32x32, any other size is taken as 64x48 (12288
    // bytes).
    const int side = bytes.size() == 32 * 32 * 4 ? 32 : 0;
    RgbaImage image(side ? 32 : 64, side ? 32 : 48);
    // A file of the wrong size leaves the image as its constructor made it, so the size check or
    // the pixel check fails later.
    if (bytes.size() == image.pixels.size()) image.pixels = bytes;
    return image;
}

// How a listed sample differs from its reference picture.
enum class Shift {
    RowsFlipped,  // the picture upside down matches exactly
    OneStep,      // no channel is more than one off
    Colours,      // every pixel that differs is one of the listed (reference, read) pairs
};

struct KnownDifference {
    const char* why;
    Shift shift;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> colours = {};  // RGBA
};

// Samples whose bytes disagree with their reference picture or that GraphicsMagick decodes
// differently; each is read, and its difference is the stated one.
const std::map<std::string, KnownDifference>& knownDifferences() {
    const auto flipped = Shift::RowsFlipped;
    static const std::map<std::string, KnownDifference> known = {
        {"cur32_im.cur", {"its writer rounded some channels one step off the reference", Shift::OneStep}},
        {"tga24_im.tga", {"stores the top row first while its header says bottom-up; we follow the header", flipped}},
        {"tga24_rle_im.tga", {"stores the top row first while its header says bottom-up", flipped}},
        {"tga32_im.tga", {"stores the top row first while its header says bottom-up", flipped}},
        {"tga8_im.tga", {"stores the top row first while its header says bottom-up", flipped}},
        {"tga8grey_im.tga", {"stores the top row first while its header says bottom-up", flipped}},
        {"xpm16_im.xpm",
         {"names X11 colours (green = #00FF00) that GraphicsMagick reads by other tables",
          Shift::Colours,
          {{0x00FF00FF, 0x008000FF}}}},
        {"xpm_alpha_im.xpm",
         {"names X11 colours that GraphicsMagick reads by other tables; XPM keeps no partial cover, so the "
          "half-transparent pixels were written opaque",
          Shift::Colours,
          {{0x00FF00FF, 0x008000FF},
           {0x00800080, 0x008000FF},
           {0x00808080, 0x008080FF},
           {0x80000080, 0x800000FF},
           {0x80008080, 0x800080FF}}}},
        {"xpm_netpbm.xpm",
         {"names X11 colours (Green, Gray) that GraphicsMagick reads by other tables",
          Shift::Colours,
          {{0x00FF00FF, 0x008000FF}, {0x808080FF, 0x7E7E7EFF}}}},
        {"tif4_pal_im.tif",
         {"its writer kept the palette in 4-bit steps: #80 is stored as #77, #40 as #33",
          Shift::Colours,
          {{0x000080FF, 0x000077FF},
           {0x008000FF, 0x007700FF},
           {0x008080FF, 0x007777FF},
           {0x404040FF, 0x333333FF},
           {0x800000FF, 0x770000FF},
           {0x800080FF, 0x770077FF},
           {0x808000FF, 0x777700FF},
           {0x808080FF, 0x777777FF}}}},
        {"rla24_oiio.rla",
         {"its writer stored the white bottom-right pixel as #404040", Shift::Colours, {{0xFFFFFFFF, 0x404040FF}}}},
        {"rla32_oiio.rla",
         {"stores colour premultiplied (in linear light: #80 at half cover is #1C) and GraphicsMagick does not "
          "undo it",
          Shift::Colours,
          {{0x00800080, 0x001C0080}, {0x00808080, 0x001C1C80}, {0x80000080, 0x1C000080}, {0x80008080, 0x1C001C80}}}},
        {"rle24a_netpbm.rle",
         {"carries an alpha channel that clears a block the reference keeps opaque, and GraphicsMagick reads "
          "the bottom row as transparent too; the colours are right",
          Shift::Colours,
          {{0x000000FF, 0x00000000},
           {0x008080FF, 0x00808000},
           {0x404040FF, 0x40404000},
           {0x800080FF, 0x80008000},
           {0xFFFFFFFF, 0xFFFFFF00}}}},
    };
    return known;
}

std::uint32_t rgba(const std::uint8_t* p) {
    // Packs RGBA into one word, red highest: opaque green becomes 0x00FF00FF, as in the colour
    // tables above.
    return static_cast<std::uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

// Empty when the stated difference explains every pixel of `got` that is not `want`'s; else
// the first pixel it does not explain.
std::string unexplained(const KnownDifference& difference, const RgbaImage& got, const RgbaImage& want) {
    for (int y = 0; y < want.height; ++y)
        for (int x = 0; x < want.width; ++x) {
            // For RowsFlipped, read row y is compared with reference row height-1-y, and still
            // requires an exact match.
            const std::uint8_t* w = want.at(x, difference.shift == Shift::RowsFlipped ? want.height - 1 - y : y);
            const std::uint8_t* g = got.at(x, y);
            // Pixels transparent in both images are skipped whatever their colour.
            if (w[3] == 0 && g[3] == 0) continue;
            bool explained = std::memcmp(w, g, 4) == 0;
            // OneStep replaces the exact test: every channel, alpha included, may be at most one
            // away.
            if (difference.shift == Shift::OneStep) {
                explained = true;
                for (int c = 0; c < 4; ++c) explained = explained && std::abs(w[c] - g[c]) <= 1;
            } else if (difference.shift == Shift::Colours && !explained) {
                explained = std::find(difference.colours.begin(), difference.colours.end(),
                                      std::pair{rgba(w), rgba(g)}) != difference.colours.end();
            }
            if (!explained) {
                char text[64];
                std::snprintf(text, sizeof text, "at %d,%d: reference %08X, read %08X", x, y, rgba(w), rgba(g));
                return text;
            }
        }
    return {};
}

}  // namespace

TEST(ImageSamples, EverySampleReadsToItsReference) {
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(testsupport::corpusDir() / "generated/samples")) {
        const std::string name = entry.path().filename().string();
        const Rule& rule = ruleFor(name);
        TISeeBitmap bitmap;
        bitmap.LoadFromFile(entry.path().string());
        // A zero-area bitmap means the load failed. That is allowed only for the one RLE file with
        // alpha; any other such sample is an added failure.
        if (bitmap.Width() * bitmap.Height() == 0) {
            // GraphicsMagick reads no Utah RLE file that carries an alpha channel.
            if (name != "rlega_alpha_netpbm.rle") ADD_FAILURE() << name << ": " << bitmap.LastError();
            continue;
        }
        if (!rule.reference) {  // drawings and photo CDs: a picture that is not blank
            const auto& p = bitmap.Pixels().pixels;
            bool varied = false;
            // Compares the RGB of each pixel with the first pixel and stops at the first
            // difference.
            for (std::size_t i = 4; i < p.size() && !varied; i += 4) varied = std::memcmp(&p[i], &p[0], 3) != 0;
            EXPECT_TRUE(varied) << name;
            continue;
        }
        // A rule with an empty reference is counted neither as checked nor as failed.
        if (*rule.reference == '\0') continue;
        const RgbaImage want = reference(rule.reference);
        const RgbaImage& got = bitmap.Pixels();
        ASSERT_EQ(got.width, want.width) << name;
        ASSERT_EQ(got.height, want.height) << name;
        double errorSum = 0;
        int wrong = 0;
        for (int y = 0; y < want.height; ++y)
            for (int x = 0; x < want.width; ++x) {
                const std::uint8_t *w = want.at(x, y), *g = got.at(x, y);
                // Errors are summed over all four channels, so an alpha mismatch counts too.
                if (w[3] == 0 && g[3] == 0) continue;  // both transparent: colour does not matter
                for (int c = 0; c < 4; ++c) {
                    errorSum += std::abs(w[c] - g[c]);
                    wrong += w[c] != g[c];
                }
            }
        if (auto known = knownDifferences().find(name); known != knownDifferences().end()) {
            // A listed sample that now matches must be taken off the list, which keeps the list
            // current.
            EXPECT_GT(wrong, 0) << name << " now matches: take it off the list";
            EXPECT_EQ(unexplained(known->second, got, want), "") << name << " " << known->second.why;
        } else if (rule.lossy)
            EXPECT_LE(errorSum / (want.width * want.height * 4), 16) << name;
        else
            EXPECT_EQ(wrong, 0) << name;
        ++checked;
    }
    // Only samples that were compared with a reference are counted toward this total.
    EXPECT_GT(checked, 80);
}

TEST(ImageSamples, EveryRealImageFileReadsOrFailsCleanly) {
    int read = 0, failed = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(testsupport::corpusDir() / "img")) {
        if (!entry.is_regular_file()) continue;
        TISeeBitmap bitmap;
        bitmap.LoadFromFile(entry.path().string());
        if (bitmap.Width() * bitmap.Height() > 0)
            ++read;
        else {
            ++failed;
            // A failed read must always leave a message.
            EXPECT_FALSE(bitmap.LastError().empty()) << entry.path();
        }
    }
    // The real-image folder may hold unreadable files, but reads must outnumber failures.
    EXPECT_GT(read, failed);
}
