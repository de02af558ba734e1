/*
 * Tests the pixmap cache's reuse and eviction rules, using Decodes() to count real decodes and so
 * tell a hit from a miss. A picture is reused for the same image data at the same requested size,
 * including a copy of the icon that shares the bytes. A different size, or an image changed in
 * place, costs a new decode. A byte budget drops the least recently used pictures. A device pixel
 * ratio yields a pixmap with that many device pixels per logical pixel, and a whole-number
 * enlargement repeats each image pixel rather than blending neighbours.
 */
#include <gtest/gtest.h>

#include "IconPixmapCache.h"
#include "SolidIcons.h"
#include "support/IconFixtures.h"

using namespace glyphary;

TEST(IconPixmapCache, EachImageIsDecodedOncePerSize) {
    TIconPixmapCache cache;
    const TKvIcon icon = testsupport::solidIcon(32, Qt::red);
    const QPixmap& first = cache.Get(icon, 0, QSize(32, 32));
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.toImage().pixelColor(10, 10), QColor(Qt::red));
    cache.Get(icon, 0, QSize(32, 32));
    // Only the first of the two identical requests decodes.
    EXPECT_EQ(cache.Decodes(), 1);

    EXPECT_EQ(cache.Get(icon, 0, QSize(16, 16)).size(), QSize(16, 16));
    EXPECT_EQ(cache.Decodes(), 2) << "another size is another picture";

    // Assign makes a second icon; the test expects it to share the first one's image bytes, so a
    // same-size request is still a hit and the count stays at 2.
    TKvIcon copy;
    copy.Assign(icon);
    cache.Get(copy, 0, QSize(32, 32));
    EXPECT_EQ(cache.Decodes(), 2) << "a copy shares the bytes and so the picture";

    // An image index past the last one (the icon has only image 0) and a zero width both give a
    // null pixmap rather than a decode.
    EXPECT_TRUE(cache.Get(icon, 1, QSize(32, 32)).isNull());
    EXPECT_TRUE(cache.Get(icon, 0, QSize(0, 32)).isNull());
}

TEST(IconPixmapCache, AChangedImageIsDecodedAgain) {
    TIconPixmapCache cache;
    TKvIcon icon = testsupport::solidIcon(32, Qt::blue);
    cache.Get(icon, 0, QSize(32, 32));
    // Marking (5, 5) transparent changes the image data, so the next request at the same size
    // decodes again and shows alpha 0 there.
    icon.SetTransparentPoint(0, 5, 5);
    const QPixmap& changed = cache.Get(icon, 0, QSize(32, 32));
    EXPECT_EQ(cache.Decodes(), 2);
    EXPECT_EQ(changed.toImage().pixelColor(5, 5).alpha(), 0);
}

TEST(IconPixmapCache, LeastRecentlyUsedGoPastTheBudget) {
    // The budget is 3 * 32 * 32 * 4 = 12288 bytes, three 32 x 32 four-byte-per-pixel pictures.
    // After five distinct icons the test expects two to remain: icons 3 and 4, the most recent.
    TIconPixmapCache cache(3 * 32 * 32 * 4);
    std::vector<TKvIcon> icons;
    for (int i = 0; i < 5; ++i) icons.push_back(testsupport::solidIcon(32, testsupport::iconColour(i)));
    for (const TKvIcon& icon : icons) cache.Get(icon, 0, QSize(32, 32));
    EXPECT_EQ(cache.Count(), 2);
    // Icon 4 is still cached, so the count stays at five decodes; icon 0 was dropped, so asking
    // for it again makes the sixth.
    cache.Get(icons[4], 0, QSize(32, 32));
    EXPECT_EQ(cache.Decodes(), 5);
    cache.Get(icons[0], 0, QSize(32, 32));
    EXPECT_EQ(cache.Decodes(), 6);
    cache.Clear();
    EXPECT_EQ(cache.Count(), 0);
}

TEST(IconPixmapCache, DenseScreensGetDevicePixelsAndWholeEnlargementsStayCrisp) {
    TIconPixmapCache cache;
    TKvIcon icon;
    icon.AddImage(testsupport::iconBlock(16, 16, 32, 3));
    // A ratio of 2 turns a 32 x 32 request into 64 x 64 device pixels while the logical size stays
    // 32 x 32. The 16 x 16 image is therefore enlarged four times in each direction.
    const QPixmap& dense = cache.Get(icon, 0, QSize(32, 32), 2);
    EXPECT_EQ(dense.size(), QSize(64, 64));
    EXPECT_EQ(dense.deviceIndependentSize(), QSizeF(32, 32));
    // Four device pixels for each image pixel, all alike: no blur between neighbours.
    const QImage image = dense.toImage();
    // Compares the top-left pixel of each 4 x 4 block with the three pixels diagonally below it
    // inside the same block.
    for (int y = 0; y < 64; y += 4)
        for (int x = 0; x < 64; x += 4)
            for (int d = 1; d < 4; ++d) ASSERT_EQ(image.pixel(x, y), image.pixel(x + d, y + d)) << x << "," << y;
}
