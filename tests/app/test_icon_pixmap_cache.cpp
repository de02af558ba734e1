#include <gtest/gtest.h>

#include "IconPixmapCache.h"
#include "SolidIcons.h"

using namespace glyphary;

TEST(IconPixmapCache, EachImageIsDecodedOncePerSize) {
    TIconPixmapCache cache;
    const TKvIcon icon = testsupport::solidIcon(32, Qt::red);
    const QPixmap& first = cache.Get(icon, 0, QSize(32, 32));
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.toImage().pixelColor(10, 10), QColor(Qt::red));
    cache.Get(icon, 0, QSize(32, 32));
    EXPECT_EQ(cache.Decodes(), 1);

    EXPECT_EQ(cache.Get(icon, 0, QSize(16, 16)).size(), QSize(16, 16));
    EXPECT_EQ(cache.Decodes(), 2) << "another size is another picture";

    TKvIcon copy;
    copy.Assign(icon);
    cache.Get(copy, 0, QSize(32, 32));
    EXPECT_EQ(cache.Decodes(), 2) << "a copy shares the bytes and so the picture";

    EXPECT_TRUE(cache.Get(icon, 1, QSize(32, 32)).isNull());
    EXPECT_TRUE(cache.Get(icon, 0, QSize(0, 32)).isNull());
}

TEST(IconPixmapCache, AChangedImageIsDecodedAgain) {
    TIconPixmapCache cache;
    TKvIcon icon = testsupport::solidIcon(32, Qt::blue);
    cache.Get(icon, 0, QSize(32, 32));
    icon.SetTransparentPoint(0, 5, 5);
    const QPixmap& changed = cache.Get(icon, 0, QSize(32, 32));
    EXPECT_EQ(cache.Decodes(), 2);
    EXPECT_EQ(changed.toImage().pixelColor(5, 5).alpha(), 0);
}

TEST(IconPixmapCache, LeastRecentlyUsedGoPastTheBudget) {
    TIconPixmapCache cache(3 * 32 * 32 * 4);
    std::vector<TKvIcon> icons;
    for (int i = 0; i < 5; ++i) icons.push_back(testsupport::solidIcon(32, testsupport::iconColour(i)));
    for (const TKvIcon& icon : icons) cache.Get(icon, 0, QSize(32, 32));
    EXPECT_EQ(cache.Count(), 2);
    cache.Get(icons[4], 0, QSize(32, 32));
    EXPECT_EQ(cache.Decodes(), 5);
    cache.Get(icons[0], 0, QSize(32, 32));
    EXPECT_EQ(cache.Decodes(), 6);
    cache.Clear();
    EXPECT_EQ(cache.Count(), 0);
}
