/*
 * Tests TKvIcon's queries on icons built by makeIcon: which image FindImage picks, size and depth
 * lookups, which sizes count as standard, and what SameAs compares. It also checks the name and
 * caption texts given for each bit count.
 */
#include <gtest/gtest.h>

#include "core/IconFormatNames.h"
#include "support/IconFixtures.h"

using namespace glyphary;
using testsupport::makeIcon;

// The two 32x32 images tie on size, so depth decides: an exact 32 picks index 1, and for 24 the
// higher depth, also index 1. For 46x46@8 the area 2116 is 1092 from 1024 and 188 from 2304, so
// index 2 wins.
TEST(FindImage, PrefersExactSizeThenDepthThenNearestArea) {
    TKvIcon icon = makeIcon({{32, 32, 8}, {32, 32, 32}, {48, 48, 32}});
    struct Case {
        int w, h, b, expected;
    } cases[] = {
        {32, 32, 32, 1},  // exact size and depth
        {32, 32, 24, 1},  // exact size, highest depth
        {40, 40, 32, 0},  // |1024-1600| < |2304-1600|
        {48, 48, 4, 2},  {46, 46, 8, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(icon.FindImage(c.w, c.h, c.b), c.expected) << c.w << "x" << c.h << "@" << c.b;
    // An empty icon answers 0 as well.
    EXPECT_EQ(TKvIcon().FindImage(32, 32, 32), 0);
    // Every area difference of 99999 or more falls back to image 0.
    TKvIcon large = makeIcon({{16, 16, 4}, {512, 512, 32}});
    // Area 1,000,000 is 999,744 from 256 and 737,856 from 262,144; both exceed the threshold, so
    // index 0 comes back although 512x512 is nearer.
    EXPECT_EQ(large.FindImage(1000, 1000, 32), 0);
}

TEST(FormatQueries, SizesDepthsAndStandardSizes) {
    TKvIcon icon = makeIcon({{16, 16, 4}, {32, 32, 32}});
    EXPECT_TRUE(icon.HasSize(32, 32));
    EXPECT_FALSE(icon.HasSize(32, 16));
    EXPECT_TRUE(icon.HasBitCount(4));
    EXPECT_FALSE(icon.HasBitCount(8));

    struct Case {
        int w, h;
        bool nonStandard;
    } cases[] = {
        {16, 32, true}, {20, 20, true}, {128, 128, false}, {256, 256, true}, {272, 272, false}, {48, 48, false},
    };
    // Each case is a one-image 32-bit icon; the table fixes 256 as non-standard but 272 as
    // standard.
    for (const Case& c : cases)
        EXPECT_EQ(makeIcon({{c.w, c.h, 32}}).HasNonStandardSize(), c.nonStandard) << c.w << "x" << c.h;
}

// makeIcon's second argument gives the same formats with other pixels, so SameAs compares pixel
// content and order as well as formats; a missing image also makes the icons differ.
TEST(SameAs, ComparesImagesInOrderButNotNames) {
    TKvIcon a = makeIcon({{16, 16, 4}, {32, 32, 8}});
    TKvIcon b = makeIcon({{16, 16, 4}, {32, 32, 8}});
    b.SetName("other");
    EXPECT_TRUE(a.SameAs(b));
    TKvIcon reversed = makeIcon({{32, 32, 8}, {16, 16, 4}});
    EXPECT_FALSE(a.SameAs(reversed));
    EXPECT_FALSE(a.SameAs(makeIcon({{16, 16, 4}, {32, 32, 8}}, 1)));  // same sizes, other pixels
    EXPECT_FALSE(a.SameAs(makeIcon({{16, 16, 4}})));
}

TEST(FormatNames, EveryBitCountAndTheFallback) {
    struct Case {
        int bits;
        const char* name;
        const char* caption;
    } cases[] = {
        {1, "Mono", "单色"},      {4, "16", "16色"},        {8, "256", "256色"},
        {15, "15b", "15位色"},    {16, "16b", "16位色"},    {24, "24b", "真彩色(24位)"},
        {32, "XP", "XP色(32位)"}, {2, "Unknown", "未知色"}, {64, "Unknown", "未知色"},
    };
    for (const Case& c : cases) {
        // Depths 2 and 64 are not listed and fall back to the same unknown name and caption.
        EXPECT_STREQ(BitCountName(c.bits), c.name);
        EXPECT_EQ(BitCountCaption(c.bits), c.caption);
    }
    EXPECT_EQ(FormatCaption({48, 48, 24}), "48x48, 真彩色(24位)");
}
