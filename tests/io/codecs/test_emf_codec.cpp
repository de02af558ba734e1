/*
 * Tests readEmf by building enhanced metafiles record by record with the Emf class, then reading
 * colours back from the rendered picture. Each file chains record calls and ends with finish(),
 * which appends the end-of-file record. Rendering goes through codectest::firstFrame. Cases cover
 * brush fills and pens, polygon fill modes, transforms and mapping modes, bitmap records, the
 * pixel and side limits for large canvases, and damaged files. These must either fail with one of
 * the codec texts or render what comes before the damage at the header's size. The tests expect
 * pixels nothing paints to come out white.
 */
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>

#include "io/codecs/CodecSupport.h"
#include "io/codecs/CodecTestSupport.h"
#include "io/codecs/EmfCodec.h"
#include "support/TestSupport.h"

using namespace glyphary;
using namespace glyphary::codecs;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Record type numbers for the records the tests build, each named after the record it starts.
enum : std::uint32_t {
    kPolygon = 3,
    kPolyPolygon16 = 91,
    kPolyline16 = 87,
    kPolyBezier16 = 85,
    kSetWindowExt = 9,
    kSetViewportExt = 11,
    kSetMapMode = 17,
    kSetPolyFillMode = 19,
    kMoveTo = 27,
    kIntersectClipRect = 30,
    kSaveDc = 33,
    kRestoreDc = 34,
    kSetWorldTransform = 35,
    kModifyWorldTransform = 36,
    kSelectObject = 37,
    kCreatePen = 38,
    kCreateBrush = 39,
    kDeleteObject = 40,
    kEllipse = 42,
    kRectangle = 43,
    kRoundRect = 44,
    kPie = 47,
    kLineTo = 54,
    kBeginPath = 59,
    kEndPath = 60,
    kFillPath = 62,
    kBitBlt = 76,
    kStretchDiBits = 81,
    kExtCreatePen = 95
};
// Stock-object handles are selected without any create record. Colours are packed with red in the
// low byte, the same layout colourAt produces.
constexpr std::uint32_t kNullPen = 0x80000008, kBlackBrush = 0x80000004, kNullBrush = 0x80000005;
constexpr std::uint32_t kRed = 0x0000FF, kBlue = 0xFF0000;

// A metafile of width x height reference-device pixels, built record by record.
class Emf {
public:
    // Bounds are in device pixels and the frame in hundredths of a millimetre, so width * 25
    // matches 4 pixels a millimetre. Type 1 skips finishRecord in add, so the constructor can
    // append the rest of the header before sizing it.
    Emf(int width, int height) {
        add(1, {0, 0, width - 1, height - 1, 0, 0, width * 25, height * 25});
        put(0x464D4520);                           // signature
        put(0x10000);                              // version
        put(0), put(0), put(16);                   // bytes, records, handles
        put(0), put(0), put(0);                    // description, palette
        put(1000), put(1000), put(250), put(250);  // 4 pixels a millimetre
        finishRecord();
    }
    Emf& add(std::uint32_t type, std::initializer_list<std::int32_t> fields) {
        // start_ marks where this record begins, so finishRecord can patch its size once all
        // fields are written.
        start_ = bytes_.size();
        appendLe32(bytes_, type);
        appendLe32(bytes_, 0);
        for (std::int32_t v : fields) put(static_cast<std::uint32_t>(v));
        // Type 1, the header, is left open for the constructor to finish.
        if (type != 1) finishRecord();
        return *this;
    }
    Emf& raw(std::uint32_t type, const Bytes& body) {
        start_ = bytes_.size();
        appendLe32(bytes_, type);
        // raw sets the size from the body at once and never calls finishRecord, so the body must
        // already be complete.
        appendLe32(bytes_, static_cast<std::uint32_t>(body.size() + 8));
        bytes_.insert(bytes_.end(), body.begin(), body.end());
        return *this;
    }
    Emf& transform(std::uint32_t type, std::initializer_list<float> m, std::int32_t mode = 0) {
        start_ = bytes_.size();
        appendLe32(bytes_, type);
        appendLe32(bytes_, 0);
        // The matrix floats are stored as their bit patterns. Only ModifyWorldTransform carries
        // the extra mode word after the six values.
        for (float v : m) put(std::bit_cast<std::uint32_t>(v));
        if (type == kModifyWorldTransform) put(static_cast<std::uint32_t>(mode));
        finishRecord();
        return *this;
    }
    Emf& brush(std::uint32_t index, std::uint32_t colour) {
        // Creates a brush at the handle index, with the colour between two zero fields, and
        // selects it at once. The selected brush is what later fills use.
        return add(kCreateBrush, {static_cast<std::int32_t>(index), 0, static_cast<std::int32_t>(colour), 0})
            .add(kSelectObject, {static_cast<std::int32_t>(index)});
    }
    Emf& select(std::uint32_t object) { return add(kSelectObject, {static_cast<std::int32_t>(object)}); }
    Bytes finish() {
        // The end-of-file record: no palette entries, then two fields ending in 20, the record's
        // own size (8 + 12 bytes).
        add(14, {0, 16, 20});
        return bytes_;
    }

private:
    void put(std::uint32_t v) { appendLe32(bytes_, v); }
    // Writes the record's byte count into its size field, 4 bytes past start_.
    void finishRecord() { putU32(&bytes_[start_ + 4], static_cast<std::uint32_t>(bytes_.size() - start_)); }

    Bytes bytes_;
    std::size_t start_ = 0;
};

// x fills the low 16 bits and y the high 16, so a negative x keeps only its low half. For example,
// pack16(-1, 2) is 0x0002FFFF.
std::int32_t pack16(int x, int y) { return static_cast<std::int32_t>((x & 0xFFFF) | (y << 16)); }

// A 24-bit bottom-up DIB header and its bits for a 2x2 picture: red, green over blue, white.
Bytes dib2x2() {
    Bytes info;
    // A positive height of 2 makes the DIB bottom-up, so the first row of bits is the bottom row.
    for (std::uint32_t v : {40u, 2u, 2u}) appendLe32(info, v);
    appendLe16(info, 1);
    appendLe16(info, 24);
    info.resize(40, 0);
    // Pixels are stored blue, green, red. Each row is 6 bytes padded to 8, the next multiple of 4,
    // giving 16 bytes of bits.
    const Bytes bits{0xFF, 0, 0,    0xFF, 0xFF, 0xFF, 0, 0,   // bottom row: blue, white, pad
                     0,    0, 0xFF, 0,    0xFF, 0,    0, 0};  // top row: red, green, pad
    info.insert(info.end(), bits.begin(), bits.end());
    return info;  // header then bits, 40 + 16 bytes
}

// A STRETCHDIBITS body placing the 2x2 picture at (x, y), cx x cy logical units.
Bytes stretchDib(int x, int y, int cx, int cy) {
    Bytes body;
    // After four zero bounds come destination x, y, source origin 0, 0 and source size 2x2. Then
    // header offset 80 (8-byte record header plus these 72 bytes), header size 40, bits offset 120
    // (80 + 40) and 16 bits bytes, then destination size cx x cy.
    for (std::int32_t v : {0, 0, 0, 0, x, y, 0, 0, 2, 2, 80, 40, 120, 16, 0, 0x00CC0020, cx, cy}) appendLe32(body, v);
    const Bytes dib = dib2x2();
    body.insert(body.end(), dib.begin(), dib.end());
    return body;
}

RgbaImage render(const Bytes& file, std::string* error = nullptr) {
    return codectest::firstFrame(readEmf, file, error);
}

std::uint32_t colourAt(const RgbaImage& image, int x, int y) {
    const std::uint8_t* p = image.at(x, y);
    // Channel 0 goes in the low byte to match the kRed and kBlue layout. Alpha is ignored.
    return p[0] | p[1] << 8 | p[2] << 16;
}

constexpr std::uint32_t kWhite = 0xFFFFFF, kBlack = 0;

}  // namespace

TEST(EmfCodec, SamplesRenderAtTheirSize) {
    struct Case {
        const char* sample;
        int width, height;
        std::vector<std::tuple<int, int, std::uint32_t>> pixels;
    };
    const Case cases[] = {
        // A yellow rectangle with a wide blue border, a red ellipse inside, a blue line across.
        {"emf_libemf.emf",
         52,
         39,
         {{25, 28, kRed}, {30, 22, kBlue}, {9, 30, 0x00FFFF}, {5, 20, kBlue}, {2, 20, kWhite}}},
        // An anisotropic mapping at a tenth: a green triangle.
        {"emf2_libemf.emf", 103, 77, {{60, 70, 0x00A000}, {5, 70, kWhite}}},
    };
    for (const Case& c : cases) {
        std::string error;
        // The sample files come from the shared corpus. Their expected sizes and pixel colours are
        // fixed here, not derived.
        RgbaImage image = render(testsupport::readFile(codectest::samplePath(c.sample)), &error);
        ASSERT_EQ(image.width, c.width) << c.sample << " " << error;
        ASSERT_EQ(image.height, c.height) << c.sample;
        for (auto [x, y, colour] : c.pixels)
            EXPECT_EQ(colourAt(image, x, y), colour) << c.sample << " at " << x << "," << y;
    }
}

TEST(EmfCodec, ShapesFillWithTheBrushAndStrokeWithThePen) {
    struct Case {
        const char* name;
        Bytes file;
        std::vector<std::tuple<int, int, std::uint32_t>> pixels;
    };
    // Rectangles exclude their right and bottom edges, so {10, 10, 20, 20} fills 10..19. The
    // width-6 pen centred on y = 20 covers 17 to 22. After DeleteObject, selecting handle 1 fails
    // and the black stock brush stays selected.
    const Case cases[] = {
        {"rectangle: right and bottom edges excluded",
         Emf(40, 40).brush(1, kRed).select(kNullPen).add(kRectangle, {10, 10, 20, 20}).finish(),
         {{10, 10, kRed}, {19, 19, kRed}, {20, 15, kWhite}, {15, 20, kWhite}, {9, 15, kWhite}}},
        {"ellipse",
         Emf(40, 40).brush(1, kRed).select(kNullPen).add(kEllipse, {0, 0, 40, 20}).finish(),
         {{20, 10, kRed}, {1, 1, kWhite}, {38, 18, kWhite}, {20, 30, kWhite}}},
        {"rounded rectangle keeps its corners clear",
         Emf(40, 40).brush(1, kRed).select(kNullPen).add(kRoundRect, {0, 0, 40, 40, 20, 20}).finish(),
         {{1, 1, kWhite}, {20, 1, kRed}, {1, 20, kRed}, {38, 38, kWhite}}},
        {"pie",
         Emf(40, 40).brush(1, kRed).select(kNullPen).add(kPie, {0, 0, 40, 40, 40, 20, 20, 0}).finish(),
         {{30, 10, kRed}, {10, 10, kWhite}, {30, 30, kWhite}}},
        {"default pen is black, one pixel",
         Emf(40, 40).add(kMoveTo, {0, 5}).add(kLineTo, {39, 5}).finish(),
         {{20, 5, kBlack}, {20, 6, kWhite}}},
        {"wide geometric pen",
         Emf(40, 40)
             .add(kExtCreatePen, {1, 0, 0, 0, 0, 0x10000, 6, 0, int(kBlue), 0, 0})
             .select(1)
             .add(kMoveTo, {0, 20})
             .add(kLineTo, {39, 20})
             .finish(),
         {{20, 17, kBlue}, {20, 22, kBlue}, {20, 15, kWhite}, {20, 25, kWhite}}},
        {"null pen draws nothing",
         Emf(40, 40).select(kNullPen).add(kMoveTo, {0, 5}).add(kLineTo, {39, 5}).finish(),
         {{20, 5, kWhite}}},
        {"pen object",
         Emf(40, 40)
             .add(kCreatePen, {2, 0, 1, 0, int(kRed)})
             .select(2)
             .add(kMoveTo, {5, 0})
             .add(kLineTo, {5, 39})
             .finish(),
         {{5, 20, kRed}}},
        {"stock black brush, null brush",
         Emf(40, 40)
             .select(kNullPen)
             .select(kBlackBrush)
             .add(kRectangle, {0, 0, 10, 10})
             .select(kNullBrush)
             .add(kRectangle, {20, 20, 30, 30})
             .finish(),
         {{5, 5, kBlack}, {25, 25, kWhite}}},
        {"deleted brush cannot be selected",
         Emf(40, 40)
             .select(kNullPen)
             .brush(1, kRed)
             .select(kBlackBrush)
             .add(kDeleteObject, {1})
             .select(1)
             .add(kRectangle, {0, 0, 10, 10})
             .finish(),
         {{5, 5, kBlack}}},
    };
    // Every case uses a 40x40 canvas, so a wrong width means the file was refused. The error is
    // printed with the case name.
    for (const Case& c : cases) {
        std::string error;
        RgbaImage image = render(c.file, &error);
        ASSERT_EQ(image.width, 40) << c.name << " " << error;
        for (auto [x, y, colour] : c.pixels)
            EXPECT_EQ(colourAt(image, x, y), colour) << c.name << " at " << x << "," << y;
    }
}

TEST(EmfCodec, FillModesDecideOverlaps) {
    // Two overlapping squares wound the same way, as one poly-polygon.
    auto file = [](int mode) {
        return Emf(40, 40)
            .brush(1, kRed)
            .select(kNullPen)
            .add(kSetPolyFillMode, {mode})
            .add(kPolyPolygon16, {0, 0, 40, 40, 2, 8, 4, 4, pack16(0, 0), pack16(20, 0), pack16(20, 20), pack16(0, 20),
                                  pack16(10, 10), pack16(30, 10), pack16(30, 30), pack16(10, 30)})
            .finish();
    };
    // (15, 15) lies in both squares. Alternate mode leaves twice-covered areas empty, while
    // winding fills them because both squares turn the same way.
    EXPECT_EQ(colourAt(render(file(1)), 15, 15), kWhite) << "alternate";
    EXPECT_EQ(colourAt(render(file(2)), 15, 15), kRed) << "winding";
    EXPECT_EQ(colourAt(render(file(1)), 5, 5), kRed);
}

TEST(EmfCodec, CoordinatesFollowTransformsAndMappingModes) {
    struct Case {
        const char* name;
        Bytes file;
        std::vector<std::tuple<int, int, std::uint32_t>> pixels;
    };
    // Translating by 30 moves the rectangle to x 30..40. Modify mode 1 resets to identity,
    // dropping that move, and mode 2 then scales by 2, so the 10-unit square covers 0..20. The
    // anisotropic window of 1000 over a 100x50 viewport scales x by 0.1 and y by 0.05, so
    // {100..200} lands at x 10..20, y 5..10.
    const Case cases[] = {
        {"world transform moves",
         Emf(60, 40)
             .brush(1, kRed)
             .select(kNullPen)
             .transform(kSetWorldTransform, {1, 0, 0, 1, 30, 0})
             .add(kRectangle, {0, 0, 10, 10})
             .finish(),
         {{35, 5, kRed}, {5, 5, kWhite}}},
        {"modify: identity, then scale on the left",
         Emf(60, 40)
             .brush(1, kRed)
             .select(kNullPen)
             .transform(kSetWorldTransform, {1, 0, 0, 1, 30, 0})
             .transform(kModifyWorldTransform, {1, 0, 0, 1, 0, 0}, 1)
             .transform(kModifyWorldTransform, {2, 0, 0, 2, 0, 0}, 2)
             .add(kRectangle, {0, 0, 10, 10})
             .finish(),
         {{15, 15, kRed}, {25, 5, kWhite}}},
        {"anisotropic window and viewport",
         Emf(60, 40)
             .brush(1, kRed)
             .select(kNullPen)
             .add(kSetMapMode, {8})
             .add(kSetWindowExt, {1000, 1000})
             .add(kSetViewportExt, {100, 50})
             .add(kRectangle, {100, 100, 200, 200})
             .finish(),
         {{15, 7, kRed}, {15, 12, kWhite}, {5, 7, kWhite}}},
        {"metric mapping turns y up",
         Emf(60, 40)
             .brush(1, kRed)
             .select(kNullPen)
             .add(kSetMapMode, {2})
             .add(kRectangle, {0, 0, 50, -50})
             .finish(),  // 5 x 5 mm at 4 px/mm
         {{10, 10, kRed}, {10, 25, kWhite}}},
        {"saved state comes back",
         Emf(60, 40)
             .select(kNullPen)
             .brush(1, kRed)
             .add(kSaveDc, {})
             .brush(2, kBlue)
             .add(kRestoreDc, {-1})
             .add(kRectangle, {0, 0, 10, 10})
             .finish(),
         {{5, 5, kRed}}},
        {"clip rectangle",
         Emf(60, 40)
             .brush(1, kRed)
             .select(kNullPen)
             .add(kIntersectClipRect, {0, 0, 20, 20})
             .add(kRectangle, {0, 0, 60, 40})
             .finish(),
         {{10, 10, kRed}, {30, 10, kWhite}, {10, 30, kWhite}}},
        {"path filled at its end",
         Emf(60, 40)
             .brush(1, kRed)
             .add(kBeginPath, {})
             .add(kMoveTo, {0, 0})
             .add(kLineTo, {20, 0})
             .add(kLineTo, {0, 20})
             .add(kEndPath, {})
             .add(kFillPath, {0, 0, 20, 20})
             .finish(),
         {{3, 3, kRed}, {18, 18, kWhite}}},
    };
    // These cases only require some picture. The pixel checks carry the meaning.
    for (const Case& c : cases) {
        std::string error;
        RgbaImage image = render(c.file, &error);
        ASSERT_FALSE(image.empty()) << c.name << " " << error;
        for (auto [x, y, colour] : c.pixels)
            EXPECT_EQ(colourAt(image, x, y), colour) << c.name << " at " << x << "," << y;
    }
}

TEST(EmfCodec, BitmapsAreStretchedIntoPlace) {
    // The 2x2 bitmap is stretched over 20x20 from (10, 10), so each source pixel covers a 10x10
    // block: red and green on top, blue and white below.
    RgbaImage image = render(Emf(40, 40).raw(kStretchDiBits, stretchDib(10, 10, 20, 20)).finish());
    ASSERT_FALSE(image.empty());
    EXPECT_EQ(colourAt(image, 12, 12), kRed);
    EXPECT_EQ(colourAt(image, 27, 12), 0x00FF00u);
    EXPECT_EQ(colourAt(image, 12, 27), kBlue);
    EXPECT_EQ(colourAt(image, 27, 27), kWhite);
    EXPECT_EQ(colourAt(image, 5, 5), kWhite);

    Bytes blit;  // a pattern fill: no bitmap, the brush's colour
    // After the zero bounds, the destination is 5, 5 with size 10x10, so pixels 5..14 take the
    // brush colour.
    for (std::int32_t v : {0, 0, 0, 0, 5, 5, 10, 10, 0x00F00021, 0, 0}) appendLe32(blit, v);
    // The rest of the body is zero-filled, so no source bitmap is described.
    blit.resize(blit.size() + 24 + 8 + 16, 0);
    image = render(Emf(40, 40).brush(1, kRed).raw(kBitBlt, blit).finish());
    EXPECT_EQ(colourAt(image, 7, 7), kRed);
    EXPECT_EQ(colourAt(image, 17, 17), kWhite);
}

TEST(EmfCodec, ALargeMetafileIsDrawnSmallerWithItsDrawingInPlace) {
    // 32 million pixels asked for: drawn at a scale of 1/sqrt(8), within the pixel limit.
    const Bytes file = Emf(8192, 4096).brush(1, kRed).add(kRectangle, {4096, 0, 8192, 4096}).finish();
    std::string error;
    RgbaImage image = render(file, &error);
    ASSERT_EQ(image.width, 2896) << error;
    ASSERT_EQ(image.height, 1448);
    EXPECT_LE(static_cast<std::uint64_t>(image.width) * image.height, kMaxMetafilePixels);
    EXPECT_EQ(colourAt(image, 2000, 700), kRed);
    EXPECT_EQ(colourAt(image, 800, 700), kWhite);
}

TEST(EmfCodec, HostileFilesFailOrStopCleanly) {
    const Bytes good = Emf(20, 10).brush(1, kRed).add(kRectangle, {0, 0, 5, 5}).finish();
    // Overwrites one 32-bit header field of a good file. Offset 0 is the record type, 4 its size,
    // 16 the bounds' right edge, 32 the frame's right edge and 40 the signature.
    auto with = [&](std::size_t at, std::uint32_t v) {
        Bytes f = good;
        putU32(&f[at], v);
        return f;
    };
    struct Failure {
        const char* name;
        Bytes file;
        const char* text;
    };
    const Failure failures[] = {
        {"empty", {}, kNotAnImage},
        {"not a header record", with(0, 2), kNotAnImage},
        {"no signature", with(40, 0x464D4521), kNotAnImage},
        {"header past the end", with(4, 100000), kDamagedData},
        {"header too small", with(4, 40), kDamagedData},
        {"no bounds and no frame",
         [&] {
             // The bounds' right becomes -1, left of its left edge, and the frame's right becomes
             // 0, so neither gives a usable size.
             Bytes f = with(16, 0xFFFFFFFF);
             putU32(&f[32], 0);
             return f;
         }(),
         kDamagedData},
    };
    for (const Failure& c : failures) {
        std::string error;
        EXPECT_TRUE(render(c.file, &error).empty()) << c.name;
        EXPECT_EQ(error, c.text) << c.name;
    }

    // These render what comes before the trouble, or skip the bad record.
    struct Survivor {
        const char* name;
        Bytes file;
        int width, height;
    };
    Bytes truncated = good;
    // The last 30 bytes are the 20-byte end record and the final 10 of the 24-byte rectangle
    // record, so the truncation lands inside a record.
    truncated.resize(truncated.size() - 30);
    const Survivor survivors[] = {
        {"last records cut off", truncated, 20, 10},
        {"record size zero", with(good.size() - 20 + 4, 0), 20, 10},
        {"huge point count", Emf(20, 10).add(kPolygon, {0, 0, 0, 0, 0x7FFFFFFF, 1, 2}).finish(), 20, 10},
        {"huge poly-polygon counts", Emf(20, 10).add(kPolyPolygon16, {0, 0, 0, 0, -1, -1, 4}).finish(), 20, 10},
        {"bezier with a partial triple", Emf(20, 10).add(kPolyBezier16, {0, 0, 0, 0, 3, 0, pack16(5, 5), 0}).finish(),
         20, 10},
        {"polyline of one point", Emf(20, 10).add(kPolyline16, {0, 0, 0, 0, 1, pack16(5, 5)}).finish(), 20, 10},
        {"restore without save", Emf(20, 10).add(kRestoreDc, {-100}).add(kRestoreDc, {INT32_MIN}).finish(), 20, 10},
        {"non-finite transform",
         Emf(20, 10)
             .transform(kSetWorldTransform, {std::nanf(""), 0, 0, 1e38f, 1e38f, 0})
             .add(kRectangle, {0, 0, 5, 5})
             .finish(),
         20, 10},
        {"huge coordinates",
         Emf(20, 10)
             .add(kSetMapMode, {8})
             .add(kSetWindowExt, {1, 1})
             .add(kSetViewportExt, {0x7FFFFFFF, 0x7FFFFFFF})
             .add(kEllipse, {-0x7FFFFFFF, -5, 0x7FFFFFFF, 5})
             .add(kPolyBezier16,
                  {0, 0, 0, 0, 4, pack16(-32768, -32768), pack16(32767, 0), pack16(0, 32767), pack16(32767, 32767)})
             .raw(kStretchDiBits, stretchDib(-30000, -30000, 60000, 60000))
             .finish(),
         20, 10},
        {"bitmap of absurd size",
         [] {
             Bytes info;
             for (std::uint32_t v : {40u, 0x7FFFFFFu, 0x7FFFFFFu}) appendLe32(info, v);
             appendLe16(info, 1);
             appendLe16(info, 32);
             info.resize(40, 0);
             Bytes r;
             for (std::int32_t v : {0, 0, 0, 0, 0, 0, 0, 0, 0x7FFFFFF, 0x7FFFFFF, 80, 40, 120, 16, 0, 0x00CC0020, 5, 5})
                 appendLe32(r, v);
             r.insert(r.end(), info.begin(), info.end());
             r.resize(r.size() + 16, 0);
             return Emf(20, 10).raw(kStretchDiBits, r).finish();
         }(),
         20, 10},
        // A strip is held to four times the side of the largest square canvas.
        {"wide and flat: the side limit", Emf(1000000, 11).finish(), 8192, 1},
    };
    for (const Survivor& c : survivors) {
        std::string error;
        RgbaImage image = render(c.file, &error);
        // Every survivor must keep the header's size, or the clamped one, even though its records
        // are bad.
        EXPECT_EQ(image.width, c.width) << c.name << " " << error;
        EXPECT_EQ(image.height, c.height) << c.name;
    }
}
