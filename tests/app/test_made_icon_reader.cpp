/*
 * Makes an icon of the standard sizes from a 512 x 512 picture with an opaque band over its middle
 * columns and writes it as an ICO file. Qt's image reader must then open all six images, largest
 * first, each with the band's colour at its centre and zero alpha at its corner.
 */
#include <gtest/gtest.h>

#include <QImageReader>

#include "core/PixelEngine.h"
#include "io/IconMake.h"
#include "support/TestSupport.h"

using namespace glyphary;

// Icons made in one step open in Qt's own image reader: every image, the 256 px one from its
// PNG block, with the pixels and alpha they were made with.
TEST(MadeIconReader, QtReadsEveryImageOfAMadeIcon) {
    testsupport::TempDir dir;
    RgbaImage picture(512, 512);
    for (int y = 0; y < 512; ++y)
        for (int x = 128; x < 384; ++x) {
            std::uint8_t* p = picture.at(x, y);
            p[0] = 200, p[1] = 40, p[2] = 90, p[3] = 255;
        }
    TIconSource source;
    source.Width = source.Height = 512;
    source.Bitmap = picture;
    TIconMaker maker;
    maker.AddSource(source);
    TKvIcon icon;
    ASSERT_TRUE(maker.Make(TIconMaker::StandardSizes(), 32, icon)) << maker.LastError();
    ASSERT_TRUE(kvicon::WriteIconToICOFile(icon.Resource(), dir.file("made.ico")));

    QImageReader reader(QString::fromStdString(dir.file("made.ico")));
    ASSERT_TRUE(reader.canRead()) << reader.errorString().toStdString();
    ASSERT_EQ(reader.imageCount(), 6);
    // The order the reader must list the images in, from 256 down to 16.
    const int sizes[] = {256, 64, 48, 32, 24, 16};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(sizes[i]);
        ASSERT_TRUE(reader.jumpToImage(i));
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
        EXPECT_EQ(image.size(), QSize(sizes[i], sizes[i]));
        EXPECT_TRUE(image.hasAlphaChannel());
        // The centre of every size falls inside the band. For 16 it is x 8, within 4 to 11, which
        // is the band scaled by 16/512.
        EXPECT_EQ(image.pixelColor(sizes[i] / 2, sizes[i] / 2), QColor(200, 40, 90));
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
    }
}
