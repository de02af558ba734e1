/*
 * Drives the icon grid view over 30 solid-colour icons and checks what it paints, how clicks,
 * drags, keys and the wheel change the document's selection and scroll position, in-place
 * renaming, tooltips and file drops. The fixture links its parts in order: the list fills the
 * document, the document's mode and background are set, and only then is the view sized and given
 * the document as its source. Helpers turn an item index into points inside its cell, offsets the
 * tests treat as lying on the picture, the caption or the cell's margin. Painted pixels are read
 * back from the view's paint bitmap.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QUrl>
#include <set>

#include "ImageListView.h"
#include "SolidIcons.h"
#include "core/Gbk.h"
#include "library/IconDocument.h"

using namespace glyphary;

namespace {

// 30 flat icons in 72 x 64 cells (desktop mode) in a 300 x 200 view.
struct ViewTest : ::testing::Test {
    TKvIconList list;
    TGyIconList2 doc;
    TKvImageListView2 view;

    void SetUp() override {
        testsupport::addSolidIcons(list, 30);
        doc.SetIconList(&list);
        doc.SetViewMode(vmDesktop, 0, 0, 0);
        doc.SetBackColor(RgbColor(250, 250, 240));
        view.resize(300, 200);
        view.SetSource(&doc);
        view.show();
    }
    // Whole 72-pixel columns that fit in the grid's available width; for example, 288 pixels give
    // 4 and 283 give 3.
    int Columns() const { return view.Grid().AvailableWidth() / 72; }
    // Dereferences GetItemPos without a check, so call it only for items that are laid out in
    // view.
    QPoint Cell(int i) const { return *view.GetItemPos(i); }
    QPoint ImageCentre(int i) const { return Cell(i) + QPoint(36, 18); }
    QPoint Caption(int i) const { return Cell(i) + QPoint(36, 52); }
    QPoint CellEdge(int i) const { return Cell(i) + QPoint(3, 10); }
    std::set<int> Selection() const {
        std::set<int> out;
        for (int i = 0; i < doc.GetCount(); ++i)
            if (doc.GetSelected(i)) out.insert(i);
        return out;
    }
    QColor Painted(QPoint p) const { return view.PaintBitmap().pixelColor(p); }
};

}  // namespace

TEST_F(ViewTest, PaintDrawsTheVisibleCellsFromTheTopRow) {
    QSignalSpy refreshed(&view, &TKvImageListView2::RefreshDone);
    view.Refresh();
    EXPECT_EQ(refreshed.count(), 1);
    view.grab();
    ASSERT_EQ(view.PaintBitmap().size(), view.size());
    int shown = 0;
    for (int i = 0; i < doc.GetCount(); ++i) {
        const std::optional<QPoint> cell = view.GetItemPos(i);
        // Counts only cells whose top 34 pixels lie inside the 200-pixel view. If rows start at y
        // 0, 64, 128 and 192, the first three pass (128 + 34 = 162) and the fourth does not, hence
        // Columns() * 3 below.
        if (!cell || cell->y() + 34 >= view.height()) continue;
        EXPECT_EQ(Painted(ImageCentre(i)), testsupport::iconColour(i)) << "item " << i;
        ++shown;
    }
    EXPECT_EQ(shown, Columns() * 3);
    // Two pixels right of the last column, where no cell lies, so the pixel shows the background
    // set in SetUp.
    const QPoint beside(Columns() * 72 + 2, 20);
    EXPECT_EQ(Painted(beside), QColor(250, 250, 240)) << "the model's background";

    view.ScrollTo(1);
    view.grab();
    // After scrolling, TopIndex is the first visible item, so its picture sits in the view's
    // top-left cell.
    const int top = view.Grid().TopIndex();
    ASSERT_GT(top, 0);
    EXPECT_EQ(Painted(QPoint(36, 18)), testsupport::iconColour(top));
}

TEST_F(ViewTest, DisabledPaintingKeepsThePicture) {
    view.grab();
    const QImage before = view.PaintBitmap();
    // While painting is disabled, deleting every icon and changing the background must leave the
    // bitmap as it was. Re-enabling and refreshing then shows black where icon 0 stood.
    view.SetDisablePaint(true);
    doc.SetBackColor(clBlack);
    doc.SelectAll();
    doc.DeleteSelected();
    view.grab();
    EXPECT_EQ(view.PaintBitmap(), before);
    view.SetDisablePaint(false);
    view.Refresh();
    view.grab();
    EXPECT_EQ(Painted(QPoint(36, 18)), QColor(Qt::black));
}

TEST_F(ViewTest, RenameThroughTheEditor) {
    QSignalSpy changed(&view, &TKvImageListView2::SelectedChange);
    QTest::mouseClick(&view, Qt::LeftButton, {}, Caption(1));
    EXPECT_FALSE(view.IsEditing());
    // The first click selects item 1. A second click on the same caption, sent after a 600 ms
    // delay, opens the editor over the name with the whole name selected.
    QTest::mouseClick(&view, Qt::LeftButton, {}, Caption(1), 600);
    ASSERT_TRUE(view.IsEditing());
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(view.Editor()->text(), "icon1");
    EXPECT_EQ(view.Editor()->selectedText(), "icon1");
    // The editor sits 6 px in and 43 px down in the cell, 60 x 18, over the caption area.
    EXPECT_EQ(view.Editor()->geometry(), QRect(Cell(1) + QPoint(6, 43), QSize(60, 18)));

    view.Editor()->setText(QStringLiteral("新图标"));
    QTest::keyClick(view.Editor(), Qt::Key_Return);
    EXPECT_FALSE(view.IsEditing());
    // Names are held in GBK, so the edited UTF-8 text is compared after utf8ToGbk, and the list is
    // marked modified.
    EXPECT_EQ(list.Items(1).Name(), utf8ToGbk("新图标"));
    EXPECT_TRUE(list.IsModified());

    view.BeginEdit(2, true);
    ASSERT_TRUE(view.IsEditing());
    view.Editor()->setText("discarded");
    // Escape closes the editor and drops the typed text, so item 2 keeps its name.
    QTest::keyClick(view.Editor(), Qt::Key_Escape);
    EXPECT_FALSE(view.IsEditing());
    EXPECT_EQ(list.Items(2).Name(), "icon2");
}

TEST_F(ViewTest, RubberBandThroughMouseEvents) {
    // The press lands on the cell's margin rather than on a picture, so the drag draws a band. Its
    // end, 20 px below the picture centre of the second item in row two, makes the band cover two
    // items in each of the first two rows.
    const QPoint from = CellEdge(0);
    const QPoint to = ImageCentre(Columns() + 1) + QPoint(0, 20);
    QSignalSpy changed(&view, &TKvImageListView2::SelectedChange);
    QTest::mousePress(&view, Qt::LeftButton, {}, from);
    QTest::mouseMove(&view, to);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, to);
    EXPECT_EQ(Selection(), (std::set<int>{0, 1, Columns(), Columns() + 1}));
    EXPECT_EQ(changed.count(), 1);

    // Ctrl adds item 2 to the banded selection instead of replacing it.
    QTest::mouseClick(&view, Qt::LeftButton, Qt::ControlModifier, ImageCentre(2));
    EXPECT_EQ(Selection(), (std::set<int>{0, 1, 2, Columns(), Columns() + 1}));
}

TEST_F(ViewTest, ScrollingByWheelAndKeys) {
    // A delta of -240 is two wheel steps of 120, which scrolls down two rows.
    QWheelEvent down(QPointF(50, 50), view.mapToGlobal(QPointF(50, 50)), {}, QPoint(0, -240), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view, &down);
    EXPECT_EQ(view.Grid().TopRow(), 2);
    QTest::keyClick(&view, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(view.Grid().TopRow(), 1);
    QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(view.Grid().TopRow(), view.Grid().MaxRow());
}

TEST_F(ViewTest, KeysMoveTheSelectionAndAClickBesideClearsIt) {
    QSignalSpy changed(&view, &TKvImageListView2::SelectedChange);
    QTest::mouseClick(&view, Qt::LeftButton, {}, ImageCentre(1));
    QTest::keyClick(&view, Qt::Key_Left);
    EXPECT_EQ(Selection(), (std::set<int>{0}));
    QTest::keyClick(&view, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&view, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(Selection(), (std::set<int>{0, 1, Columns(), Columns() + 1}));
    QTest::keyClick(&view, Qt::Key_End);
    EXPECT_EQ(Selection(), (std::set<int>{29}));
    EXPECT_TRUE(view.GetItemPos(29)) << "scrolled into view";
    // One change per action: the click, Left, the two shifted arrows and End.
    EXPECT_EQ(changed.count(), 5);

    // The same point beside the last column used in the painting test; a click there empties the
    // selection and leaves no current item.
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(Columns() * 72 + 2, 20));
    EXPECT_TRUE(Selection().empty());
    EXPECT_EQ(view.CurrentSelected(), -1);
    EXPECT_EQ(changed.count(), 6);
}

TEST_F(ViewTest, TooltipsGiveTheItemsHint) {
    auto tipAt = [&](QPoint p) {
        QHelpEvent help(QEvent::ToolTip, p, view.mapToGlobal(p));
        QApplication::sendEvent(&view, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    list.Items(2).SetName("<b>a&b</b>  two spaces");
    // The name holds markup, an ampersand and a double space. The tip must show them escaped, so
    // the name reads as text rather than being rendered.
    EXPECT_TRUE(tipAt(ImageCentre(2)).contains("&lt;b&gt;a&amp;b&lt;/b&gt;  two spaces")) << "a name is plain text";

    // In this mode each cell asks for a 32 x 32, 8-bit image that the icons lack, so the tip adds
    // a note about the missing format after the name.
    doc.SetViewMode(vmSpecies, 32, 32, 8);  // the icons have a 32-bit image only
    view.Refresh();
    const QString tip = tipAt(Caption(3));
    EXPECT_TRUE(tip.contains("icon3")) << tip.toStdString();
    EXPECT_TRUE(tip.contains(QStringLiteral("此图标没有 32x32, 256色 格式"))) << tip.toStdString();
}

TEST_F(ViewTest, DroppedFilesAreHandedOn) {
    QSignalSpy dropped(&view, &TKvImageListView2::DropFiles);
    QMimeData files;
    // Of the three URLs only the two local files are passed on; the web address is dropped.
    files.setUrls(
        {QUrl::fromLocalFile("/tmp/a.ico"), QUrl("https://example.org/b.ico"), QUrl::fromLocalFile("/tmp/c.icl")});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &drop);
    ASSERT_EQ(dropped.count(), 1);
    EXPECT_EQ(dropped.at(0).at(0).toStringList(), (QStringList{"/tmp/a.ico", "/tmp/c.icl"}));

    QMimeData text;
    text.setText("not a file");
    // Plain text carries no URLs, so entering is refused and a drop emits nothing more.
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &refused);
    EXPECT_FALSE(refused.isAccepted());
    QDropEvent ignored(QPointF(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &ignored);
    EXPECT_EQ(dropped.count(), 1);
}
