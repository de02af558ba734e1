/*
 * Drives modal dialogs, namely the package import chooser, the library properties dialog and Qt's
 * stock dialogs under the program language, from handlers that act once each dialog is shown. A
 * NextModal handler or a polling QTimer works on the modal widget while ImportPackage or
 * ShowLibraryProperties blocks, and the test checks what it saw after the call returns. Package
 * files are built from entry lists by the packagetest helpers.
 */
#include <gtest/gtest.h>

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QTreeWidget>

#include "LibraryPropertiesDialog.h"
#include "NextModal.h"
#include "PackageImportDialog.h"
#include "ProgramLanguage.h"
#include "core/IconList.h"
#include "library/Catalogue.h"
#include "package/PackageFixture.h"

using namespace glyphary;

namespace {

// Exact text match, mnemonic marker included; null when no button carries that text.
QPushButton* buttonOf(QWidget* dialog, const QString& text) {
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == text) return button;
    return nullptr;
}

QRadioButton* radioOf(QWidget* dialog, const QString& text) {
    for (QRadioButton* radio : dialog->findChildren<QRadioButton*>())
        if (radio->text() == text) return radio;
    return nullptr;
}

// Reads one column of the top-level rows only, in the order shown.
QStringList column(const QTreeWidget* list, int c) {
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) out << list->topLevelItem(i)->text(c);
    return out;
}

struct PackageDialogTest : ::testing::Test {
    testsupport::TempDir dir;
    TLibraryCatalogue catalogue{TProgramHome(dir.file("home"))};

    QString package(const std::vector<packagetest::Entry>& entries) {
        // Every call rewrites the same p.spl in the temporary folder.
        testsupport::writeFile(dir.path() / "p.spl", packagetest::header("T", "C", "D", entries));
        return QString::fromStdString(dir.file("p.spl"));
    }
};

}  // namespace

TEST_F(PackageDialogTest, ChoosingRowsAndSortingColumns) {
    // Three libraries, beta, Alpha and Gamma, with 10, 9 and 100 icons, in that package order.
    const QString file = package({{"\\A", "beta", "x", "b.icl", 10, {}},
                                  {"\\B", "Alpha", "y", "a.icl", 9, {}},
                                  {"\\C", "Gamma", "z", "g.icl", 100, {}}});
    bool ran = false;
    testsupport::NextModal answer([&](QWidget* dialog) {
        ran = true;
        // An assertion returns only from this inner lambda, so the dialog is still closed
        // afterwards and ImportPackage can return.
        [&] {
            auto* list = dialog->findChild<QTreeWidget*>();
            QRadioButton* all = radioOf(dialog, QStringLiteral("所有图标库"));
            QRadioButton* chosen = radioOf(dialog, QStringLiteral("选择的图标库"));
            ASSERT_TRUE(list && all && chosen);

            struct Selection {
                std::vector<int> rows;
                bool enabled, on;
            } selections[] = {
                {{}, false, false},   {{0}, true, false}, {{0, 2}, true, true},
                {{1, 2}, true, true}, {{2}, true, false}, {{}, false, false},
            };
            for (const Selection& s : selections) {
                list->clearSelection();
                for (int row : s.rows) list->topLevelItem(row)->setSelected(true);
                EXPECT_EQ(chosen->isEnabled(), s.enabled) << s.rows.size() << " rows";
                EXPECT_EQ(chosen->isChecked(), s.on) << s.rows.size() << " rows";
                EXPECT_EQ(all->isChecked(), !s.on) << s.rows.size() << " rows";
            }

            EXPECT_EQ(column(list, 1), (QStringList{"beta", "Alpha", "Gamma"})) << "package order until a click";
            QHeaderView* header = list->header();
            auto clickColumn = [&](int c) {
                QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                                  QPoint(header->sectionViewportPosition(c) + 5, header->height() / 2));
            };
            struct Click {
                int column;
                QStringList names;
            } clicks[] = {
                {3, {"Alpha", "beta", "Gamma"}},  // icon counts 9, 10, 100 as numbers
                {3, {"Gamma", "beta", "Alpha"}},  // the sort column again: turned round
                {1, {"Alpha", "beta", "Gamma"}},  // another column: ascending, ignoring case
            };
            for (const Click& c : clicks) {
                clickColumn(c.column);
                EXPECT_EQ(column(list, 1), c.names) << "column " << c.column;
            }
        }();
        dialog->close();
    });
    // Closing the chooser imports nothing, so the call returns false.
    EXPECT_FALSE(ImportPackage(nullptr, file, catalogue));
    EXPECT_TRUE(ran);
}

TEST_F(PackageDialogTest, ImportingNothingSaysSoAndKeepsTheDialog) {
    const QString file = package({});
    QString told;
    bool stayed = false;
    testsupport::NextModal answer([&](QWidget* dialog) {
        // A second handler closes the message box the import button raises and keeps its text in
        // told.
        testsupport::NextModal box(testsupport::closeMessageBox(&told), dialog);
        buttonOf(dialog, QStringLiteral("导入(&I)"))->click();
        // Read right after the click: the message box has been answered and the chooser is still
        // showing.
        stayed = dialog->isVisible();
        buttonOf(dialog, QStringLiteral("取消(&C)"))->click();
    });
    EXPECT_FALSE(ImportPackage(nullptr, file, catalogue));
    EXPECT_EQ(told, QStringLiteral("没有选择要导入的图标库"));
    EXPECT_TRUE(stayed);
}

TEST(LibraryPropertiesTest, ALongFolderIsShownWholeElidedInTheMiddleAndCopiedWhole) {
    // Twelve repeats make the path far wider than its field.
    const QString folder = QStringLiteral("/home/user/") + QStringLiteral("a-rather-long-folder-name/").repeated(12) +
                           QStringLiteral("last/");
    bool ran = false;
    testsupport::NextModal answer([&](QWidget* dialog) {
        ran = true;
        [&] {
            auto* path = dialog->findChild<QLineEdit*>(QStringLiteral("editPath"));
            ASSERT_NE(path, nullptr);
            // Unfocused, the field shows the elided form checked below.
            EXPECT_FALSE(path->hasFocus());
            const QString shown = path->text();
            EXPECT_TRUE(shown.startsWith(QStringLiteral("/home/user/a-"))) << shown.toStdString();
            EXPECT_TRUE(shown.endsWith(QStringLiteral("-name/last/"))) << shown.toStdString();
            // U+2026 is the ellipsis that marks where the middle was cut out.
            EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
            EXPECT_LE(path->fontMetrics().horizontalAdvance(shown), path->contentsRect().width());

            QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
            // The focus event is sent directly, so no window has to be active for the field to
            // show the whole path selected.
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

TEST(ProgramLanguageTest, QtsOwnDialogsAndButtonsSpeakChinese) {
    const QLocale before;
    // Returns null when Qt's translations cannot be found.
    QTranslator* translator = InstallProgramLanguage(*qApp);
    ASSERT_NE(translator, nullptr) << "Qt's translations (qt6-translations-l10n) are missing";
    EXPECT_EQ(QLocale().language(), QLocale::Chinese);

    QMessageBox box(QMessageBox::Question, "", "", QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QDialogButtonBox ok(QDialogButtonBox::Ok);
    QColorDialog colour;
    // Qt's own colour dialog is used so that its title comes from Qt's translations.
    colour.setOption(QColorDialog::DontUseNativeDialog);
    struct Case {
        QString shown;
        const char* expected;
    } cases[] = {
        {box.button(QMessageBox::Yes)->text(), "是(&Y)"},
        {box.button(QMessageBox::No)->text(), "否(&N)"},
        {box.button(QMessageBox::Cancel)->text(), "取消"},
        {ok.button(QDialogButtonBox::Ok)->text(), "确定"},
        {colour.windowTitle(), "选择颜色"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.shown, QString::fromUtf8(c.expected));
    // Removing the translator and restoring the locale keeps the Chinese setting from reaching
    // later tests.
    QCoreApplication::removeTranslator(translator);
    delete translator;
    QLocale::setDefault(before);
}

TEST_F(PackageDialogTest, AFailedImportSaysWhatFailed) {
    // A header without the compressed libraries behind it: the import fails once started.
    const QString file = package({{"\\A", "beta", "x", "b.icl", 10, {}}});
    QStringList told;
    // Imports from the chooser and closes message boxes keeping their texts; the progress closes
    // by itself.
    QTimer answer;
    // Polls every 5 ms, because the chooser, its message boxes and the progress window are
    // separate modal loops in sequence.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // Nothing to do between dialogs or while one is still closing.
        if (!modal || !modal->isVisible()) return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            told << box->text();
            box->close();
        } else if (QPushButton* import = buttonOf(modal, QStringLiteral("导入(&I)"))) {
            import->click();
        }
    });
    answer.start(5);
    EXPECT_FALSE(ImportPackage(nullptr, file, catalogue));
    // Exactly one message: the failure report, with no success message after it.
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(QStringLiteral("失败"))) << told[0].toStdString();
}
