/*
 * Checks the drag data that carries icons out as files. Before a drop it offers only a uri list,
 * naming a file per icon in the given folder without writing any. After SetDropped the urls point
 * to written files, and destroying the data removes them.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

#include "IconDragData.h"
#include "SolidIcons.h"

using namespace glyphary;

TEST(IconDragData, ATargetThatLooksGetsNamesAndTheDropWritesTheFiles) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    std::vector<TDragOutFiles::Item> items;
    for (const char* name : {"Folder", ""})
        items.push_back({std::make_unique<TKvIcon>(testsupport::solidIcon(32, Qt::green, name)), 2});
    auto data = std::make_unique<TIconDragData>(std::move(items), folder.path());

    EXPECT_EQ(data->formats(), QStringList{"text/uri-list"});
    QStringList names;
    for (const QUrl& url : data->urls()) names.append(QFileInfo(url.toLocalFile()).fileName());
    EXPECT_EQ(names, (QStringList{"Folder.ico", "003.ico"}));
    EXPECT_TRUE(QDir(folder.path()).isEmpty()) << "nothing is written before the drop";

    data->SetDropped();
    const QList<QUrl> urls = data->urls();
    ASSERT_EQ(urls.size(), 2);
    // Each file must be larger than a 6-byte icon header alone.
    for (const QUrl& url : urls) EXPECT_TRUE(QFileInfo(url.toLocalFile()).size() > 6) << url.toString().toStdString();

    data.reset();
    EXPECT_TRUE(QDir(folder.path()).isEmpty()) << "the files go with the data";
}
