#pragma once
// The icon grid control: shows a document (any TKvImageList2) as cells with the icons' images
// and names. Layout, hit testing, selection and scrolling rules live in TKvImageGrid; this
// widget feeds it events, paints the cells through the model and owns the scroll bar, the
// in-place editor, the rubber band and the drags in and out.
#include <QImage>
#include <QWidget>
#include <memory>
#include <optional>

#include "CaptionTextCache.h"
#include "IconPixmapCache.h"
#include "library/ImageGrid.h"

class QLineEdit;
class QRubberBand;
class QScrollBar;
class QTemporaryDir;

namespace glyphary {

class TKvImageListView2 : public QWidget, private TKvImageGridHost, private TKvCaptionEditor {
    Q_OBJECT
public:
    explicit TKvImageListView2(QWidget* parent = nullptr);
    ~TKvImageListView2() override;

    TKvImageList2* Source() const { return grid_.Source(); }
    // Shows `source` (not owned) and refreshes.
    void SetSource(TKvImageList2* source);
    // The item last clicked or moved to without Shift, the anchor of Shift selection; -1 for none.
    int CurrentSelected() const { return grid_.CurrentSelected(); }
    // While set, painting shows the last picture; set it around bulk changes.
    bool DisablePaint() const { return disablePaint_; }
    void SetDisablePaint(bool value) { disablePaint_ = value; }
    bool IsEditing() const;
    // TKvImageListView2Option bits.
    unsigned Options() const { return grid_.Options(); }
    void SetOptions(unsigned options) { grid_.SetOptions(options); }
    // The left button went down on an item while icons were selected.
    bool PrepareDrag() const { return grid_.PrepareDrag(); }
    // The picture of the last paint (drawn again on request, off the screen).
    const QImage& PaintBitmap() const;
    // Whether the grid has painted a picture since it was given a document (cheap, draws nothing).
    bool HasPaintBitmap() const { return Source() && (paintBitmapStale_ || !paintBitmap_.isNull()); }
    const TKvImageGrid& Grid() const { return grid_; }
    QLineEdit* Editor() const { return editor_; }

    // Lays out and repaints after the model changed; then RefreshDone.
    void Refresh();
    // 0: the top; 1: the end.
    void ScrollTo(int where);
    TKvItemHit ItemAtPos(int x, int y) const { return grid_.ItemAtPos(x, y); }
    // Where the item is painted; nothing when it is not in view.
    std::optional<QPoint> GetItemPos(int index) const;
    void InvalidateItem(int index) { grid_.InvalidateItem(index); }
    // Renames item `index` in place; `repaint` redraws its cell at once.
    void BeginEdit(int index, bool repaint);
    // Applies a rename in progress.
    void EndEdit() { grid_.EndEdit(); }

signals:
    // A click, band, key or drag-over changed the selection.
    void SelectedChange();
    void RefreshDone();
    void DropFiles(const QStringList& files);
    // A button went down, before the view handles it (for popup menus).
    void MouseDown(Qt::MouseButton button, const QPoint& pos);
    void DoubleClicked(const QPoint& pos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Tooltips: the hint of the item under the pointer.
    bool event(QEvent* event) override;

private:
    // TKvImageGridHost
    void InvalidateArea(const Rect& area) override;
    void SetScrollBar(bool visible, int maximum, int position) override;
    bool EditorVisible() const override;
    void ShowEditor(const std::string& text, const Rect& area) override;
    void HideEditor() override;
    std::string EditorText() const override;
    void FocusView() override;
    void ShowBand(const Rect& band) override;
    void HideBand() override;
    void StartDragOut() override;
    void OnSelectedChange() override { emit SelectedChange(); }
    // TKvCaptionEditor
    void PlaceEditor(const Rect& area) override;

    void scrollBarAction(int action);
    QString itemHint(int index) const;
    void updateViewSize();
    // Draws the cells that meet `area`; returns where the paint flow stopped.
    int paintCells(QPainter& painter, const QRect& area, TKvCaptionEditor* editor) const;

    TKvImageGrid grid_{*this};
    QScrollBar* scrollBar_;
    QLineEdit* editor_;
    QRubberBand* band_;
    mutable QImage paintBitmap_;
    mutable bool paintBitmapStale_ = false;
    mutable TIconPixmapCache pixmaps_;
    mutable TCaptionTextCache texts_;
    bool disablePaint_ = false;
    bool holdingDrop_ = false;
    int wheelRemainder_ = 0;
    std::unique_ptr<QTemporaryDir> dragFolder_;
};

}  // namespace glyphary
