#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

#include "IconDragData.h"
#include "SolidIcons.h"

using namespace glyphary;

TEST(IconDragData, FilesAreWrittenWhenTheListIsFirstAskedFor) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    std::vector<std::unique_ptr<TKvIcon>> icons;
    for (const char* name : {"Folder", "Folder", ""})
        icons.push_back(std::make_unique<TKvIcon>(testsupport::solidIcon(32, Qt::green, name)));
    TIconDragData data(std::move(icons), folder.path());

    EXPECT_EQ(data.formats(), QStringList{"text/uri-list"});
    EXPECT_TRUE(data.hasUrls());
    EXPECT_TRUE(QDir(folder.path()).isEmpty()) << "nothing is written before a target asks";

    const QList<QUrl> urls = data.urls();
    QStringList names;
    for (const QUrl& url : urls) names.append(QFileInfo(url.toLocalFile()).fileName());
    EXPECT_EQ(names, (QStringList{"Folder.ico", "Folder_1.ico", "Icon3.ico"}));
    for (const QUrl& url : urls) {
        QFile file(url.toLocalFile());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.read(6), QByteArray("\0\0\1\0\1\0", 6)) << "an icon file of one image";
    }

    data.urls();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 3) << "written once";
}
