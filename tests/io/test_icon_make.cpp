/*
 * Tests TIconMaker, which turns bitmap and SVG sources into a TKvIcon at chosen sizes and depths,
 * and ReduceForIcon, the reduction the expected pixels are built with. The checks cover the stored
 * images per depth, which source each size is drawn from, the sharpening of small sizes, and the
 * PNG image surviving ICO to ICL to ICO unchanged. They also cover the error texts for requests
 * that cannot be made.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/Icl.h"
#include "core/IcoReader.h"
#include "core/PixelEngine.h"
#include "core/PngImage.h"
#include "core/Resample.h"
#include "io/IconIO.h"
#include "io/IconMake.h"
#include "support/TestSupport.h"

using namespace glyphary;

namespace {

// A colourful disc with a soft edge on transparency: every alpha from 0 to 255 occurs.
RgbaImage disc(int side) {
    RgbaImage image(side, side);
    // The radius is 0.45 side and the edge ramp is 0.08 side wide. For side 128 the radius is
    // 57.6: alpha is 255 out to 47.36 px from the centre and 0 from 57.6 px on.
    const double r = side * 0.45, c = (side - 1) / 2.0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            std::uint8_t* p = image.at(x, y);
            const double d = std::hypot(x - c, y - c);
            // Red rises and blue falls across x, and green rises down y, so the picture has many
            // distinct colours for the palette checks.
            p[0] = static_cast<std::uint8_t>(x * 255 / side);
            p[1] = static_cast<std::uint8_t>(y * 255 / side);
            p[2] = static_cast<std::uint8_t>(255 - x * 255 / side);
            p[3] = static_cast<std::uint8_t>(std::clamp((r - d) / (side * 0.08) * 255, 0.0, 255.0));
        }
    return image;
}

// A bitmap source whose nominal size is the picture's own.
TIconSource bitmapSource(RgbaImage image) {
    TIconSource s;
    s.Width = image.width;
    s.Height = image.height;
    s.Bitmap = std::move(image);
    return s;
}

// A drawing source: a minimal SVG with the given nominal size.
TIconSource vectorSource(int side) {
    TIconSource s;
    s.Svg = {'<', 's', 'v', 'g', '/', '>'};
    s.Width = s.Height = side;
    return s;
}

}  // namespace

TEST(IconMake, EachDepthKeepsAlphaOrGetsAnExactMask) {
    const RgbaImage source = disc(128);
    for (int bitCount : {32, 8, 4}) {
        SCOPED_TRACE(bitCount);
        TIconMaker maker;
        maker.AddSource(bitmapSource(source));
        TKvIcon icon;
        // The duplicate 16 is dropped and sizes are stored largest first, giving three images.
        ASSERT_TRUE(maker.Make({16, 256, 32, 16}, bitCount, icon)) << maker.LastError();
        ASSERT_EQ(icon.ImageCount(), 3);
        const int sizes[] = {256, 32, 16};  // largest first, each once
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(sizes[i]);
            EXPECT_EQ(icon.Format(i), (ImageFormat{sizes[i], sizes[i], bitCount}));
            // Only the 256 px image at 32 bits is stored as PNG.
            EXPECT_EQ(hasPngSignature(icon.ImageData(i)), bitCount == 32 && sizes[i] == 256);
            RgbaImage stored;
            ASSERT_TRUE(kvicon::DecodeIconImage(icon.ImageData(i), stored));
            // The expected pixels are the source reduced by ReduceForIcon; at 32 bits the stored
            // image must match them exactly.
            const RgbaImage drawn = ReduceForIcon(source, sizes[i]);
            if (bitCount == 32) {
                EXPECT_EQ(stored.pixels, drawn.pixels);
                continue;
            }
            std::set<std::uint32_t> colours;
            for (std::size_t p = 0; p < drawn.pixels.size(); p += 4) {
                // At 8 and 4 bits alpha becomes a mask: 128 and up is opaque, lower is
                // transparent.
                ASSERT_EQ(stored.pixels[p + 3], drawn.pixels[p + 3] >= 128 ? 255 : 0) << "pixel " << p / 4;
                colours.insert(stored.pixels[p] | stored.pixels[p + 1] << 8 | stored.pixels[p + 2] << 16);
            }
            EXPECT_LE(colours.size(), 1u << bitCount);
            // More than 128 distinct colours are required at 8 bits, and more than 8 at 4 bits.
            EXPECT_GT(colours.size(), (1u << bitCount) / 2) << "the palette is fitted to the picture";
        }
    }
}

TEST(IconMake, EachSizeComesFromTheNearestSource) {
    struct Case {
        const char* name;
        std::vector<TIconSource> sources;
        std::vector<std::pair<int, int>> sizeToSource;
    };
    // Each pair gives a size and the index of the source expected. In the first case 16 takes the
    // exact 16 px bitmap, 24 to 48 take the 48 px bitmap, and 64 and 256 take the drawing, the
    // only larger source. In the last case 32 takes the exact bitmap, but for 16 both 32 px
    // sources are equally near and the drawing, index 0, is taken.
    const Case cases[] = {
        {"16 px bitmap, 256 px drawing, 48 px bitmap",
         {bitmapSource(disc(16)), vectorSource(256), bitmapSource(disc(48))},
         {{16, 0}, {24, 2}, {32, 2}, {48, 2}, {64, 1}, {256, 1}}},
        {"nothing larger: the drawing", {bitmapSource(disc(16)), vectorSource(48)}, {{8, 0}, {256, 1}}},
        {"nothing larger and no drawing: the largest", {bitmapSource(disc(32)), bitmapSource(disc(16))}, {{256, 0}}},
        {"a bitmap made for the size beats a drawing made for it",
         {vectorSource(32), bitmapSource(disc(32))},
         {{32, 1}, {16, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TIconMaker maker;
        for (const TIconSource& s : c.sources) maker.AddSource(s);
        for (auto [size, source] : c.sizeToSource) EXPECT_EQ(maker.SourceFor(size), source) << size;
    }
}

TEST(IconMake, SmallSizesAreSharpenedWithoutTouchingTheirAlpha) {
    // Hard black/white stripes 8 px wide: reduced to 16 px each stripe is two pixels wide.
    RgbaImage stripes(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            std::uint8_t* p = stripes.at(x, y);
            p[0] = p[1] = p[2] = (x / 8) % 2 ? 255 : 0;
            p[3] = y < 32 ? 255 : 160;
        }
    // The same reduction without sharpening, as the baseline.
    const RgbaImage plain = resampleRgba(stripes, 16, 16);
    const RgbaImage sharp = ReduceForIcon(stripes, 16);
    // Contrast is the summed red difference between horizontal neighbours. Alpha, opaque in the
    // top half and 160 below, must equal the plain reduction's at every pixel.
    int plainContrast = 0, sharpContrast = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 1; x < 16; ++x) {
            plainContrast += std::abs(plain.at(x, y)[0] - plain.at(x - 1, y)[0]);
            sharpContrast += std::abs(sharp.at(x, y)[0] - sharp.at(x - 1, y)[0]);
            ASSERT_EQ(sharp.at(x, y)[3], plain.at(x, y)[3]);
        }
    EXPECT_GT(sharpContrast, plainContrast);
    // 64 px and up are plain reductions.
    EXPECT_EQ(ReduceForIcon(disc(256), 64).pixels, resampleRgba(disc(256), 64, 64).pixels);
}

TEST(IconMake, ThePngImageSurvivesIcoToIclToIcoByteForByte) {
    testsupport::TempDir dir;
    TIconMaker maker;
    maker.AddSource(bitmapSource(disc(300)));
    TKvIcon made;
    // From a 300 px source the standard sizes give a first image of 256 px at 32 bits, which is
    // therefore stored as PNG.
    ASSERT_TRUE(maker.Make(TIconMaker::StandardSizes(), 32, made)) << maker.LastError();
    ASSERT_EQ(made.Format(0).width, 256);
    const std::vector<std::uint8_t> png(made.ImageData(0).begin(), made.ImageData(0).end());
    ASSERT_TRUE(hasPngSignature(png));
    // The chain writes ICO, reads it, exports ICL, reads that, renames the icon so the ICO
    // exporter's file name is known, exports ICO and reads it again.
    ASSERT_TRUE(kvicon::WriteIconToICOFile(made.Resource(), dir.file("made.ico")));

    TIconIO io;
    io.Initialize(dir.file("glyphary.ini"));
    TKvIconList fromIco, fromIcl, back;
    int count = 0, exported = 0;
    ASSERT_TRUE(io.ImportFile(fromIco, dir.file("made.ico"), count)) << io.LastError();
    ASSERT_TRUE(io.FindExporter("ICL")->Export(fromIco, {0}, false, 0, 0, "", dir.file("made.icl"), exported));
    ASSERT_TRUE(io.ImportFile(fromIcl, dir.file("made.icl"), count)) << io.LastError();
    fromIcl.Items(0).SetName("again");
    ASSERT_TRUE(io.FindExporter("ICO")->Export(fromIcl, {0}, false, 0, 0, dir.file("out"), "x", exported));
    ASSERT_TRUE(io.ImportFile(back, dir.file("out/again.ico"), count)) << io.LastError();
    ASSERT_EQ(back.Count(), 1);
    const TKvIcon& icon = back.Items(0);
    ASSERT_EQ(icon.ImageCount(), 6);
    EXPECT_TRUE(icon.SameAs(made));
    // The PNG bytes must come back unchanged, not re-encoded.
    EXPECT_EQ(std::vector<std::uint8_t>(icon.ImageData(0).begin(), icon.ImageData(0).end()), png);
}

TEST(IconMake, RefusesWhatCannotBeMade) {
    struct Case {
        const char* name;
        bool withSource;
        std::vector<int> sizes;
        int bitCount;
        const char* error;
    };
    // The size check also refuses an empty size list and size 0; a failed Make leaves the icon
    // without images.
    const Case cases[] = {
        {"no source", false, {16}, 32, "没有源图像."},
        {"depth 24", true, {16}, 24, "颜色位数只能是32, 8或4."},
        {"larger than 256", true, {16, 512}, 32, "图标尺寸只能是1到256."},
        {"no size", true, {}, 32, "图标尺寸只能是1到256."},
        {"size 0", true, {0}, 8, "图标尺寸只能是1到256."},
    };
    for (const Case& c : cases) {
        TIconMaker maker;
        if (c.withSource) maker.AddSource(bitmapSource(disc(32)));
        TKvIcon icon;
        EXPECT_FALSE(maker.Make(c.sizes, c.bitCount, icon)) << c.name;
        EXPECT_EQ(maker.LastError(), c.error) << c.name;
        EXPECT_EQ(icon.ImageCount(), 0);
    }
}
