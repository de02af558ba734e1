/*
 * Writes test icons through every image exporter of TIconIO and checks the results. The header of
 * each written file must declare the depth ChooseSaveDepth picked. The file must also read back
 * through TISeeBitmap to the icon's own pixels, after those pixels are reduced to what that depth
 * can hold. Further tests cover single-size export, save-depth and error rules, settings read from
 * the settings file, loader and saver lookups, multi-frame reading, image import and chosen output
 * names.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>

#include "core/IconFormatNames.h"
#include "core/PixelEngine.h"
#include "io/IconIO.h"
#include "io/ImageExport.h"
#include "support/IconFixtures.h"
#include "support/TestSupport.h"

using namespace glyphary;

namespace {

// Four pure colours (exact at every depth from 4 bits up, 5-5-5 included) around a
// transparent corner.
RgbaImage fourColours() {
    // Each 8x8 tile takes colour (x/8 + y/8) % 4, so the colours run in diagonal stripes: pixel
    // (9,0) is blue and (8,8) is white.
    RgbaImage image(32, 32);
    const std::uint8_t colours[4][3] = {{255, 0, 0}, {0, 0, 255}, {255, 255, 255}, {0, 0, 0}};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            std::uint8_t* p = image.at(x, y);
            std::memcpy(p, colours[(x / 8 + y / 8) % 4], 3);
            // Only the top-left tile is transparent, which checks both the white backdrop and kept
            // alpha in the export test.
            p[3] = x < 8 && y < 8 ? 0 : 255;
        }
    return image;
}

// The name t is what exported file names start with, as in t_32_32_<depth name>.EXT.
TKvIcon iconAt(int bitCount) {
    TKvIcon icon;
    icon.AddImage(encodeDib(fourColours(), bitCount, DibKind::IconImage));
    icon.SetName("t");
    return icon;
}

// Big-endian readers for the header fields of formats stored most significant byte first.
std::uint16_t be16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] << 8 | b[at + 1]);
}
std::uint32_t be32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(be16(b, at)) << 16 | be16(b, at + 2);
}

// The depth a written file declares, read from its header.
int headerDepth(const std::string& ext, const std::vector<std::uint8_t>& b) {
    // BMP stores the bits per pixel as a little-endian 16-bit field at offset 28.
    if (ext == "BMP") return b[28] | b[29] << 8;
    if (ext == "PNG") {
        const int depth = b[24], type = b[25];
        // PNG colour types: 0 grey and 3 palette give the bit depth as is, 2 RGB triples it, 6
        // RGBA quadruples it, and any other type, such as grey with alpha, doubles it.
        return type == 3 || type == 0 ? depth : type == 2 ? 3 * depth : type == 6 ? 4 * depth : 2 * depth;
    }
    if (ext == "TGA") return b[16];
    // PCX depth is bits per plane times the number of planes.
    if (ext == "PCX") return b[3] * b[65];
    if (ext == "RAS") return static_cast<int>(be32(b, 12));
    // SGI is counted as 8 bits for each channel stored at offset 10.
    if (ext == "SGI") return 8 * be16(b, 10);
    if (ext == "XBM") return 1;
    // The second magic byte tells the netpbm kind: P1/P4 bitmaps count as 1 bit, P2/P5 greymaps as
    // 8 bits, and anything else as a 24-bit pixmap.
    if (ext == "PBM") return b[1] == '1' || b[1] == '4' ? 1 : b[1] == '2' || b[1] == '5' ? 8 : 24;
    if (ext == "JPG") {
        // Finds the first baseline (C0) or progressive (C2) frame marker; 9 bytes after it lies
        // the component count, so grey gives 8 and colour gives 24. With no frame found, -1
        // matches no expected depth.
        for (std::size_t i = 2; i + 9 < b.size(); ++i)
            if (b[i] == 0xFF && (b[i + 1] == 0xC0 || b[i + 1] == 0xC2)) return 8 * b[i + 9];
        return -1;
    }
    if (ext == "XPM") {  // "width height colours chars-per-pixel": colours tell the depth
        std::string text(b.begin(), b.end());
        int w = 0, h = 0, colours = 0;
        // The values line is taken as the first quoted string after the opening brace of the XPM
        // array.
        auto at = text.find("\"", text.find("{"));
        std::sscanf(text.c_str() + at + 1, "%d %d %d", &w, &h, &colours);
        return colours <= 2 ? 1 : colours <= 16 ? 4 : 8;
    }
    if (ext == "TIF") {
        // Byte order II marks a little-endian TIFF; anything else is read big-endian.
        const bool little = b[0] == 'I';
        auto u16 = [&](std::size_t at) { return little ? b[at] | b[at + 1] << 8 : be16(b, at); };
        auto u32 = [&](std::size_t at) {
            return little ? static_cast<std::uint32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | b[at + 3] << 24)
                          : be32(b, at);
        };
        // Walks the first directory, whose offset is at byte 4: a 16-bit entry count, then entries
        // of 12 bytes each.
        std::size_t dir = u32(4);
        int bits = 1, samples = 1;
        for (int i = 0, n = u16(dir); i < n; ++i) {
            const std::size_t entry = dir + 2 + 12 * i;
            const int tag = u16(entry), count = static_cast<int>(u32(entry + 4));
            // Tag 258 (BitsPerSample) keeps a single value inside the entry; with more values the
            // entry holds an offset, and only the first value is read. Tag 277 is SamplesPerPixel.
            // Both default to 1 when missing.
            if (tag == 258) bits = count == 1 ? u16(entry + 8) : u16(u32(entry + 8));
            if (tag == 277) samples = u16(entry + 8);
        }
        return bits * samples;
    }
    if (ext == "RLE") return b[11] * b[12];  // channels x bits per channel
    return 24;                               // PIC, PIX, RLA: 24 bits is all they are written at
}

int expectedFileDepth(const std::string& ext, int pixelFormat) {
    if (ext == "PCX" && pixelFormat == 4) return 4;
    if (ext == "TGA" && pixelFormat == 16) return 16;
    return pixelFormat;
}

}  // namespace

TEST(ImageExport, EveryFormatWritesEveryDepthItListsAndReadsBack) {
    testsupport::TempDir dir;
    TIconIO io;
    io.Initialize(dir.file("glyphary.ini"));
    int formats = 0;
    for (int e = 0; e < io.ExporterCount(); ++e) {
        TIconExport& exporter = io.Exporters(e);
        const std::string ext = exporter.Extension();
        // ICO and ICL are skipped, so only the image-file exporters are counted.
        if (ext == "ICO" || ext == "ICL") continue;
        ++formats;
        for (int bits : {1, 4, 8, 16, 24, 32}) {
            int pixelFormat = 0;
            std::string error;
            // ChooseSaveDepth maps the asked depth to one the format can write, for example 16 to
            // 1 for XBM and 15 to 24 for PNG.
            ASSERT_TRUE(ChooseSaveDepth(ext, bits, pixelFormat, error)) << ext;
            TKvIconList list;
            list.Add(std::make_unique<TKvIcon>(iconAt(bits)));
            const std::string folder = dir.file(ext + std::to_string(bits));
            int exported = 0;
            // Exports the icon at index 0 at its own sizes (false), into a folder per format and
            // depth, with x as the prefix.
            ASSERT_TRUE(exporter.Export(list, {0}, false, 0, 0, folder, "x", exported))
                << ext << bits << exporter.LastError();
            // The file name carries the icon's depth name, not the depth the file was written at.
            const std::string file = folder + "/t_32_32_" + BitCountName(bits) + "." + ext;
            auto bytes = testsupport::readFile(file);
            ASSERT_FALSE(bytes.empty()) << file;
            EXPECT_EQ(headerDepth(ext, bytes), expectedFileDepth(ext, pixelFormat)) << file;

            TISeeBitmap back;
            back.LoadFromFile(file);
            ASSERT_EQ(back.Width(), 32) << file << " " << back.LastError();
            // What the icon itself shows at its depth, then what the file's depth can hold.
            RgbaImage expected;
            ASSERT_TRUE(kvicon::DecodeIconImage(list.Items(0).ImageData(0), expected));
            // At 8 bits these three formats are read back as grey, so the expected colour becomes
            // its luma, and the check allows a difference of one step.
            const bool grey = pixelFormat == 8 && (ext == "JPG" || ext == "PBM" || ext == "RLE");
            double error_sum = 0;
            int wrong = 0;
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) {
                    const std::uint8_t* want = expected.at(x, y);
                    const std::uint8_t* got = back.Pixels().at(x, y);
                    std::uint8_t target[4] = {want[0], want[1], want[2], 255};
                    // Transparent pixels are expected as white unless the file keeps alpha; at 32
                    // bits only their alpha must be 0.
                    if (want[3] == 0 && pixelFormat != 32) std::memset(target, 255, 4);  // shown on white
                    if (want[3] == 0 && pixelFormat == 32) {
                        wrong += got[3] != 0;
                        continue;
                    }
                    // One-bit output (always for XBM) is expected as black or white, split at luma
                    // 128.
                    if (pixelFormat == 1 || ext == "XBM") std::memset(target, Luma(target) >= 128 ? 255 : 0, 3);
                    if (grey) std::memset(target, Luma(target), 3);
                    for (int c = 0; c < 3; ++c) {
                        error_sum += std::abs(target[c] - got[c]);
                        wrong += std::abs(target[c] - got[c]) > (grey ? 1 : 0);  // grey weights round apart
                    }
                }
            // JPEG is lossy: the mean error per channel over 32 x 32 x 3 values must stay below
            // 16. Every other format must match exactly.
            if (ext == "JPG") {
                EXPECT_LT(error_sum / (32 * 32 * 3), 16) << file;
            } else {
                EXPECT_EQ(wrong, 0) << file;
            }
        }
    }
    // After skipping ICO and ICL, exactly 15 exporters remain.
    EXPECT_EQ(formats, 15);
}

TEST(ImageExport, SingleSizeAndFailures) {
    testsupport::TempDir dir;
    TIconIO io;
    io.Initialize(dir.file("glyphary.ini"));
    TKvIconList list;
    list.Add(std::make_unique<TKvIcon>(iconAt(32)));
    int exported = 0;
    auto* png = dynamic_cast<TIconExport_Imagefile*>(io.FindExporter("png"));
    ASSERT_NE(png, nullptr);
    // Single-size export (true, 64, 48) resizes the image, and the file is named after the icon
    // alone: t.PNG.
    ASSERT_TRUE(png->Export(list, {0}, true, 64, 48, dir.file("one"), "x", exported));
    TISeeBitmap back;
    back.LoadFromFile(dir.file("one/t.PNG"));
    EXPECT_EQ(back.Width(), 64);
    EXPECT_EQ(back.Height(), 48);

    // The icon has only page 0, so page 1 is refused with the page-invalid message.
    EXPECT_FALSE(png->ExportImage(list.Items(0), 1, dir.file("x.png")));
    EXPECT_EQ(png->LastError(), "图标格式页非法");
    int pixelFormat = 0;
    std::string error;
    EXPECT_FALSE(ChooseSaveDepth("GIF", 8, pixelFormat, error));
    EXPECT_EQ(error, "不支持保存这种格式");
    ASSERT_TRUE(ChooseSaveDepth("XBM", 16, pixelFormat, error));
    EXPECT_EQ(pixelFormat, 1);
    ASSERT_TRUE(ChooseSaveDepth("PNG", 15, pixelFormat, error));
    EXPECT_EQ(pixelFormat, 24);
}

TEST(ImageExport, SettingsComeFromTheSettingsFile) {
    testsupport::TempDir dir;
    const std::string ini = dir.file("glyphary.ini");
    TIconIO io;
    io.Initialize(ini);
    TKvIconList list;
    list.Add(std::make_unique<TKvIcon>(iconAt(24)));
    int exported = 0;
    auto size = [&](const char* folder) {
        return testsupport::readFile(dir.path() / folder / "t_32_32_24b.JPG").size();
    };
    ASSERT_TRUE(io.FindExporter("jpg")->Export(list, {0}, false, 0, 0, dir.file("default"), "x", exported));
    const std::string text =
        "[Other]\nQuality=5\n[plugin_jpeg_savepara]\n quality = 0\n[PlugIn_Pnm_SavePara]\nStoredType=1\n";
    // The settings file is rewritten after Initialize, so both later exports must read it when
    // they export. The JPEG section name and key differ in case and spacing from the PNM section,
    // yet quality 0 must still give a smaller file.
    testsupport::writeFile(ini, std::vector<std::uint8_t>(text.begin(), text.end()));
    ASSERT_TRUE(io.FindExporter("jpg")->Export(list, {0}, false, 0, 0, dir.file("low"), "x", exported));
    EXPECT_LT(size("low"), size("default"));
    ASSERT_TRUE(io.FindExporter("pbm")->Export(list, {0}, false, 0, 0, dir.file("raw"), "x", exported));
    // StoredType=1 makes the PBM exporter write a raw P6 file for the 24-bit icon.
    EXPECT_EQ(testsupport::readFile(dir.path() / "raw/t_32_32_24b.PBM")[1], '6');
}

TEST(ISeeBitmap, FormatTableLookups) {
    struct Case {
        const char* file;
        const char* extension;
    } loaders[] = {
        {"a.JPEG", "JPG"}, {"a.jpg", "JPG"}, {"b.tiff", "TIF"}, {"c.apm", "WMF"}, {"d.Matte", "PIX"}, {"e.rgba", "SGI"},
    };
    for (const Case& c : loaders) {
        // Lookup goes by extension, ignoring case and accepting aliases such as JPEG, tiff, apm,
        // Matte and rgba.
        const TISeeImageIO* f = TISeeBitmap::FindLoader(c.file);
        ASSERT_NE(f, nullptr) << c.file;
        EXPECT_STREQ(f->Extension, c.extension);
    }
    EXPECT_EQ(TISeeBitmap::FindLoader("README"), nullptr);
    unsigned set = 0;
    int def = -1;
    // The depth set is a bit mask and the default is a bit index; a leading dot in the extension
    // is accepted.
    ASSERT_TRUE(TISeeBitmap::GetSaveDepths("PBM", set, def));
    EXPECT_EQ(set, 0b101001u);
    EXPECT_EQ(def, 5);
    ASSERT_TRUE(TISeeBitmap::GetSaveDepths(".xbm", set, def));
    EXPECT_EQ(set, 1u);
    EXPECT_EQ(def, 0);

    TISeeBitmap bitmap;
    int option = 0, multi = 0;
    EXPECT_EQ(bitmap.FindSaver("XYZ", option, multi), nullptr);
    bitmap.JpegQuality = 33;
    // FindSaver hands the bitmap's JpegQuality to the JPEG saver as its option.
    ASSERT_NE(bitmap.FindSaver(".jpeg", option, multi), nullptr);
    EXPECT_EQ(option, 33);
    EXPECT_EQ(multi, 1);

    testsupport::TempDir dir;
    // An empty bitmap is refused before the format or name is looked at. The later cases fail on
    // an unknown format and on a name that is only spaces, in that order.
    EXPECT_FALSE(bitmap.SaveToFile("PNG", dir.file("empty.png")));
    EXPECT_EQ(bitmap.LastError(), "图像为空.");
    bitmap.Assign(TBitmap(4, 4, 24));
    EXPECT_FALSE(bitmap.SaveToFile("XYZ", dir.file("x.xyz")));
    EXPECT_EQ(bitmap.LastError(), "不支持这种文件格式.");
    EXPECT_FALSE(bitmap.SaveToFile("PNG", "  "));
    EXPECT_EQ(bitmap.LastError(), "文件名为空.");
    EXPECT_FALSE(std::filesystem::exists(dir.file("empty.png")));
}

TEST(ISeeBitmap, MultiImageFilesKeepTheirFrames) {
    TISeeBitmap gif;
    gif.LoadFromFile((testsupport::corpusDir() / "generated/samples/gif_anim3_im.gif").string());
    ASSERT_EQ(gif.Width(), 64) << gif.LastError();
    // The sample GIF is 64 wide, while its first sub-image is only 20 wide and keeps a delay.
    ASSERT_EQ(gif.SubImages().size(), 2u);
    EXPECT_EQ(gif.SubImages()[0].Bitmap.Width(), 20);
    EXPECT_GT(gif.SubImages()[0].Delay, 0);

    TISeeBitmap missing;
    missing.LoadFromFile("/nonexistent/x.png");
    EXPECT_EQ(missing.Width(), 0);
    EXPECT_EQ(missing.LastError(), "文件读/写失败.");
    TISeeBitmap text;
    text.LoadFromFile((testsupport::corpusDir() / "MANIFEST.tsv").string());
    EXPECT_EQ(text.LastError(), "不支持这种文件格式.");
}

TEST(IconIO, ImageFilesImportOneIconPerPage) {
    TIconIO io;
    io.Initialize("");
    TKvIconList list;
    int count = 0;
    const auto samples = testsupport::corpusDir() / "generated/samples";
    ASSERT_TRUE(io.ImportFile(list, (samples / "gif_anim3_im.gif").string(), count)) << io.LastError();
    // This GIF imports as three icons, suffixed _1 to _3. Entries are appended to the list, so the
    // later JPEG lands at index 3 and, as a single page, keeps its name without a suffix.
    EXPECT_EQ(count, 3);
    EXPECT_EQ(list.Items(2).Name(), "gif_anim3_im_3");
    ASSERT_TRUE(io.ImportFile(list, (samples / "jpg24_im.jpg").string(), count));
    EXPECT_EQ(list.Items(3).Name(), "jpg24_im");
    EXPECT_EQ(list.Items(3).Format(0), (ImageFormat{64, 48, 24}));
    // The all-files filter comes first, and ICO is not offered among the image importers.
    EXPECT_EQ(io.GetFilter(1, nullptr).rfind("所有支持的文件|", 0), 0u);
    EXPECT_EQ(io.GetFilter(1, nullptr).find("*.ICO"), std::string::npos);
}

TEST(ImageExport, AChosenOutputNameNamesTheFilesAndLeavesTheIconAlone) {
    testsupport::TempDir dir;
    TIconIO io;
    io.Initialize(dir.file("glyphary.ini"));
    TKvIconList list;
    // Two 8-bit images. The icon is named icon and marked unmodified, so the test can show that
    // exporting under a chosen name changes neither.
    list.Add(std::make_unique<TKvIcon>(testsupport::makeIcon({{16, 16, 8}, {32, 32, 8}})));
    list.Items(0).SetName("icon");
    list.Items(0).SetModified(false);
    testsupport::writeFile(dir.path() / "x.ico", {1, 2, 3});
    testsupport::writeFile(dir.path() / "x.bmp", {1, 2, 3});
    struct Case {
        const char* exporter;
        const char* name;
        std::vector<const char*> files;
    } cases[] = {
        {"ico", "x", {"x.ico"}},  // the file the user chose to replace
        {"bmp", "x", {"x_16_16_256.BMP", "x_32_32_256.BMP"}},
        {"ico", "\xCD\xBC\xB1\xEA", {"lib1.ico"}},  // nothing printable left: prefix and serial
    };
    for (const Case& c : cases) {
        TIconExport* exporter = io.FindExporter(c.exporter);
        // The chosen name is cleared after each export so the next case does not inherit it.
        exporter->SetOutputName(c.name);
        int exported = 0;
        ASSERT_TRUE(exporter->Export(list, {0}, false, 0, 0, dir.path().string(), "lib", exported));
        exporter->SetOutputName({});
        for (const char* file : c.files) EXPECT_TRUE(std::filesystem::exists(dir.path() / file)) << file;
    }
    // x.ico was overwritten by the first case, while x.bmp keeps its 3 bytes because the BMP files
    // got sized names.
    EXPECT_GT(std::filesystem::file_size(dir.path() / "x.ico"), 3u);
    EXPECT_EQ(std::filesystem::file_size(dir.path() / "x.bmp"), 3u);  // not the export's to touch
    EXPECT_EQ(list.Items(0).Name(), "icon");
    EXPECT_FALSE(list.Items(0).Modified());
}
