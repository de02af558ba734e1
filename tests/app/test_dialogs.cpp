#include <gtest/gtest.h>

#include <QFocusEvent>
#include <QLineEdit>

#include "LibraryPropertiesDialog.h"
#include "NextModal.h"
#include "core/IconList.h"

using namespace glyphary;

TEST(LibraryPropertiesTest, ALongFolderIsShownWholeElidedInTheMiddleAndCopiedWhole) {
    const QString folder = QStringLiteral("/home/user/") + QStringLiteral("a-rather-long-folder-name/").repeated(12) +
                           QStringLiteral("last/");
    bool ran = false;
    testsupport::NextModal answer([&](QWidget* dialog) {
        ran = true;
        [&] {
        auto* path = dialog->findChild<QLineEdit*>(QStringLiteral("editPath"));
        ASSERT_NE(path, nullptr);
        EXPECT_FALSE(path->hasFocus());
        const QString shown = path->text();
        EXPECT_TRUE(shown.startsWith(QStringLiteral("/home/user/a-"))) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(QStringLiteral("-name/last/"))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
        EXPECT_LE(path->fontMetrics().horizontalAdvance(shown), path->contentsRect().width());

        QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(path, &focusIn);
        EXPECT_EQ(path->text(), folder);
        EXPECT_EQ(path->selectedText(), folder);
        }();
        dialog->close();
    });
    TKvIconList icons;
    ShowLibraryProperties(nullptr, icons, folder + QStringLiteral("lib.icl"));
    EXPECT_TRUE(ran);
}
