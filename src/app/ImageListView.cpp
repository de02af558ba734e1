/*
 * Bridges Qt events and TKvImageGrid in both directions. Mouse, key, wheel and scroll-bar input is
 * turned into the grid's own points and enums. The grid calls back through the private host
 * methods to invalidate areas, move the scroll bar, show or hide the caption editor and rubber
 * band, and start a drag out. Painting walks the grid's paint flow and lets the source draw each
 * cell that meets the area. The same routine renders an off-screen copy on request, marked stale
 * after every screen paint. Drops yield only local file paths.
 */
#include "ImageListView.h"

#include <QDir>
#include <QDrag>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QRubberBand>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QToolTip>

#include "IconDragData.h"
#include "PainterCanvas.h"
#include "library/IconDocument.h"

namespace glyphary {

namespace {

QRect toQRect(const Rect& r) { return QRect(r.left, r.top, r.width, r.height); }

TKvPoint toPoint(const QPoint& p) { return {p.x(), p.y()}; }

TKvMouseButton toButton(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton: return TKvMouseButton::Left;
        case Qt::RightButton: return TKvMouseButton::Right;
        // Any button other than left and right, extra buttons included, is handed to the grid as
        // middle.
        default: return TKvMouseButton::Middle;
    }
}

}  // namespace

TKvImageListView2::TKvImageListView2(QWidget* parent)
    : QWidget(parent),
      scrollBar_(new QScrollBar(Qt::Vertical, this)),
      editor_(new QLineEdit(this)),
      band_(new QRubberBand(QRubberBand::Rectangle, this)) {
    // Every pixel comes from the paint buffer, so Qt need not clear the area first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Strong focus lets clicks and Tab give the view focus, so arrow and page keys reach
    // keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    // A range of 0..0 leaves the bar inert until the grid calls SetScrollBar. Positions are grid
    // rows, as scrollBarAction sets the slider to TopRow.
    scrollBar_->setPageStep(1);
    scrollBar_->setRange(0, 0);
    scrollBar_->hide();
    connect(scrollBar_, &QAbstractSlider::actionTriggered, this, &TKvImageListView2::scrollBarAction);
    editor_->setFrame(false);
    editor_->hide();
    // The filter turns Return, Enter and Escape in the editor into commit or cancel of the rename.
    editor_->installEventFilter(this);
    band_->hide();
    // Gives the grid a view size before any resize event arrives.
    updateViewSize();
}

TKvImageListView2::~TKvImageListView2() = default;

void TKvImageListView2::SetSource(TKvImageList2* source) {
    grid_.SetSource(source);
    Refresh();
}

bool TKvImageListView2::IsEditing() const { return EditorVisible(); }

void TKvImageListView2::Refresh() {
    // An emptied document shows nothing; its images need not stay in memory.
    if (!Source() || Source()->GetCount() == 0) pixmaps_.Clear();
    grid_.Refresh();
    emit RefreshDone();
}

void TKvImageListView2::ScrollTo(int where) { grid_.ScrollTo(where); }

std::optional<QPoint> TKvImageListView2::GetItemPos(int index) const {
    const std::optional<TKvPoint> p = grid_.GetItemPos(index);
    if (!p) return std::nullopt;
    return QPoint(p->x, p->y);
}

void TKvImageListView2::BeginEdit(int index, bool repaint) { grid_.BeginEdit(index, repaint); }

void TKvImageListView2::updateViewSize() {
    // The bar's width is kept free also while the bar is hidden.
    const int barWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scrollBar_);
    grid_.SetViewSize(width(), height(), barWidth);
    // The bar always sits along the right edge at full height, whether or not it is shown.
    scrollBar_->setGeometry(width() - barWidth, 0, barWidth, height());
}

int TKvImageListView2::paintCells(QPainter& painter, const QRect& area, TKvCaptionEditor* editor) const {
    painter.setFont(font());
    // Every pixel of the area is filled first, because WA_OpaquePaintEvent leaves unpainted pixels
    // undefined.
    painter.fillRect(area, TPainterCanvas::ToQColor(Source()->BackColor()));
    TPainterCanvas canvas(painter, pixmaps_, texts_, palette().color(QPalette::Highlight));
    // A read-only view marks no cell as being edited; -1 matches no index.
    const int editIndex = (Options() & voReadonly) ? -1 : grid_.EditIndex();
    return grid_.PaintFlow([&](int index, const Rect& cell) {
        // Cells outside the area are skipped. `editor` is this view for screen paints and null for
        // the off-screen copy.
        if (area.intersects(toQRect(cell)))
            Source()->DrawItem(canvas, editor, index, cell.left, cell.top, index == editIndex);
    });
}

void TKvImageListView2::paintEvent(QPaintEvent* event) {
    // Qt's backing store is the off-screen buffer: what is not painted keeps the last picture,
    // which is what painting disabled means.
    if (disablePaint_) return;
    QPainter painter(this);
    // Without a source nothing is laid out, so the area only gets the palette's base colour.
    if (!Source()) {
        painter.fillRect(event->rect(), palette().base());
        return;
    }
    painter.setClipRect(event->rect());
    const int stop = paintCells(painter, event->rect(), this);
    // The grid gets the point where the flow stopped. The off-screen copy is marked stale so the
    // next PaintBitmap redraws it.
    grid_.FinishPaint(stop);
    paintBitmapStale_ = true;
}

const QImage& TKvImageListView2::PaintBitmap() const {
    // Redraws only after a screen paint since the last copy. With painting disabled or no source,
    // the previous image is returned as it is, possibly null.
    if (paintBitmapStale_ && !disablePaint_ && Source()) {
        const qreal ratio = devicePixelRatioF();
        // Sized in device pixels and tagged with the ratio, so the painter still works in widget
        // units. For example, a 400 x 300 view at ratio 1.5 gives a 600 x 450 image.
        paintBitmap_ = QImage((QSizeF(size()) * ratio).toSize(), QImage::Format_RGB32);
        paintBitmap_.setDevicePixelRatio(ratio);
        QPainter painter(&paintBitmap_);
        paintCells(painter, rect(), nullptr);
        paintBitmapStale_ = false;
    }
    return paintBitmap_;
}

void TKvImageListView2::resizeEvent(QResizeEvent* /*event*/) {
    updateViewSize();
    // Without a source there is no layout to redo; only the bar and the view size are updated.
    if (!Source()) return;
    grid_.UpdateLayout();
    grid_.Repaint();
}

void TKvImageListView2::mousePressEvent(QMouseEvent* event) {
    // Emitted before the grid acts, so a popup handler sees the selection as it was before the
    // press.
    emit MouseDown(event->button(), event->pos());
    grid_.MouseDown(toButton(event->button()), toPoint(event->pos()));
}

void TKvImageListView2::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click is a press like the first.
    mousePressEvent(event);
    if (event->button() == Qt::LeftButton) emit DoubleClicked(event->pos());
}

void TKvImageListView2::mouseMoveEvent(QMouseEvent* event) {
    // The grid learns only whether the left button is held, which is what drags and bands follow.
    grid_.MouseMove(toPoint(event->pos()), event->buttons() & Qt::LeftButton);
}

void TKvImageListView2::mouseReleaseEvent(QMouseEvent* event) {
    // Shift and Ctrl are read at release, where the grid decides the selection change.
    grid_.MouseUp(toButton(event->button()), toPoint(event->pos()), event->modifiers() & Qt::ShiftModifier,
                  event->modifiers() & Qt::ControlModifier);
}

void TKvImageListView2::keyPressEvent(QKeyEvent* event) {
    TKvGridKey key;
    switch (event->key()) {
        case Qt::Key_PageUp: key = TKvGridKey::PageUp; break;
        case Qt::Key_PageDown: key = TKvGridKey::PageDown; break;
        case Qt::Key_Up: key = TKvGridKey::Up; break;
        case Qt::Key_Down: key = TKvGridKey::Down; break;
        case Qt::Key_Left: key = TKvGridKey::Left; break;
        case Qt::Key_Right: key = TKvGridKey::Right; break;
        case Qt::Key_Home: key = TKvGridKey::Home; break;
        case Qt::Key_End: key = TKvGridKey::End; break;
        // Keys the grid does not handle go to QWidget, which passes them on to the parent.
        default: QWidget::keyPressEvent(event); return;
    }
    grid_.KeyDown(key, event->modifiers() & Qt::ShiftModifier, event->modifiers() & Qt::ControlModifier);
}

void TKvImageListView2::wheelEvent(QWheelEvent* event) {
    // One row per notch; fine-grained wheels add up to notches.
    wheelRemainder_ += event->angleDelta().y();
    // Deltas add up until a whole notch is reached, and the remainder carries over. With 120 per
    // step, deltas of 40, 40 and 50 give 0, 0, then 1 notch with 10 left. A delta of -130 gives -1
    // notch and -10 left, since integer division truncates toward zero.
    const int notches = wheelRemainder_ / QWheelEvent::DefaultDeltasPerStep;
    wheelRemainder_ -= notches * QWheelEvent::DefaultDeltasPerStep;
    if (notches != 0) grid_.Wheel(notches);
    event->accept();
}

void TKvImageListView2::dragEnterEvent(QDragEnterEvent* event) {
    // Only the offered formats are looked at: reading the data would make a dragged view
    // write its files.
    holdingDrop_ = event->mimeData()->hasUrls() || !(Options() & voDragEnter);
    if (holdingDrop_)
        event->acceptProposedAction();
    else
        event->ignore();
}

void TKvImageListView2::dragMoveEvent(QDragMoveEvent* event) {
    // Our own drag-out is never dropped back onto us.
    if (!holdingDrop_ || grid_.Dragging()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The position goes to the grid so it can track the cell under the pointer during the drag.
    grid_.DragOver(toPoint(event->position().toPoint()));
}

// A drag that leaves drops nothing, so a later dropEvent without a new enter is ignored.
void TKvImageListView2::dragLeaveEvent(QDragLeaveEvent* /*event*/) { holdingDrop_ = false; }

void TKvImageListView2::dropEvent(QDropEvent* event) {
    if (!holdingDrop_) {
        event->ignore();
        return;
    }
    // Cleared before the data is read, so the hold ends even when no files result.
    holdingDrop_ = false;
    QStringList files;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) files.append(url.toLocalFile());
    // The drop is accepted even if it held no local files; the signal is emitted only when at
    // least one path remains.
    event->acceptProposedAction();
    if (!files.isEmpty()) emit DropFiles(files);
}

QString TKvImageListView2::itemHint(int index) const {
    // Other models know no more of an item than its caption.
    const auto* document = dynamic_cast<const TGyIconList2*>(Source());
    const std::string hint = document ? document->GetItemHint(index) : Source()->GetCaption(index);
    // The explicit length converts the whole byte string, including any embedded zero bytes.
    return QString::fromUtf8(hint.data(), static_cast<qsizetype>(hint.size()));
}

bool TKvImageListView2::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    // The grid returns a negative index when no item is under the point.
    const int index = grid_.ItemAtPos(help->pos().x(), help->pos().y()).index;
    const QString hint = index >= 0 ? itemHint(index) : QString();
    // Without a hint, any tip still showing is hidden and the event counts as handled, so QWidget
    // shows no tip of its own.
    if (hint.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    // The tip goes when the pointer leaves the cell, so the next cell shows its own.
    QRect cell;
    // For an item out of view the rect stays empty, and the tip is then not tied to an area.
    if (const std::optional<QPoint> pos = GetItemPos(index)) {
        const TKvSize size = Source()->GetCellSize(index);
        cell = QRect(*pos, QSize(size.width, size.height));
    }
    // Names are plain text: escaped, with their spaces and the line break kept.
    QToolTip::showText(help->globalPos(), QStringLiteral("<p style='white-space:pre'>%1</p>").arg(hint.toHtmlEscaped()),
                       this, cell);
    return true;
}

bool TKvImageListView2::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor_ && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Return:
            // Returning true keeps these keys from reaching the line edit. All other keys pass
            // through unchanged.
            case Qt::Key_Enter: grid_.CommitEdit(); return true;
            case Qt::Key_Escape: grid_.CancelEdit(); return true;
            default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TKvImageListView2::scrollBarAction(int action) {
    // Actions not listed, such as a plain slider release, go to the grid as Other.
    TKvScrollCode code = TKvScrollCode::Other;
    switch (action) {
        case QAbstractSlider::SliderSingleStepSub: code = TKvScrollCode::LineUp; break;
        case QAbstractSlider::SliderSingleStepAdd: code = TKvScrollCode::LineDown; break;
        case QAbstractSlider::SliderPageStepSub: code = TKvScrollCode::PageUp; break;
        case QAbstractSlider::SliderPageStepAdd: code = TKvScrollCode::PageDown; break;
        case QAbstractSlider::SliderToMinimum: code = TKvScrollCode::Top; break;
        case QAbstractSlider::SliderToMaximum: code = TKvScrollCode::Bottom; break;
        case QAbstractSlider::SliderMove: code = TKvScrollCode::Thumb; break;
        default: break;
    }
    // The bar moves where the grid puts it, not by its own steps.
    grid_.Scroll(code, scrollBar_->sliderPosition());
    // The bar is set back to the grid's top row, so it settles on whole rows whatever the action
    // asked.
    scrollBar_->setSliderPosition(grid_.TopRow());
}

void TKvImageListView2::InvalidateArea(const Rect& area) {
    // An empty or inverted area repaints the whole widget, not nothing.
    if (area.width <= 0 || area.height <= 0)
        update();
    else
        update(toQRect(area));
}

void TKvImageListView2::SetScrollBar(bool visible, int maximum, int position) {
    // Range and value are set before visibility, so the bar never appears with a stale range.
    scrollBar_->setRange(0, maximum);
    scrollBar_->setValue(position);
    scrollBar_->setVisible(visible);
}

bool TKvImageListView2::EditorVisible() const { return !editor_->isHidden(); }

void TKvImageListView2::ShowEditor(const std::string& text, const Rect& area) {
    editor_->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    editor_->selectAll();
    // An empty area leaves the editor where it was last placed.
    if (area.width > 0 && area.height > 0) editor_->setGeometry(toQRect(area));
    editor_->show();
    editor_->setFocus();
}

void TKvImageListView2::HideEditor() {
    if (editor_->isHidden()) return;
    // Focus returns to the view only if the editor held it, so hiding never takes focus from
    // another widget.
    const bool hadFocus = editor_->hasFocus();
    editor_->hide();
    if (hadFocus) setFocus();
}

std::string TKvImageListView2::EditorText() const { return editor_->text().toStdString(); }

void TKvImageListView2::FocusView() { setFocus(); }

void TKvImageListView2::ShowBand(const Rect& band) {
    band_->setGeometry(toQRect(band));
    band_->show();
}

void TKvImageListView2::HideBand() { band_->hide(); }

void TKvImageListView2::PlaceEditor(const Rect& area) {
    const QRect geometry = toQRect(area);
    // Each property is changed only when it differs, so repeated calls during painting request no
    // extra repaints.
    if (editor_->geometry() != geometry) editor_->setGeometry(geometry);
    if (editor_->isHidden()) editor_->show();
    if (!editor_->hasFocus()) editor_->setFocus();
}

void TKvImageListView2::StartDragOut() {
    // The files need the icons themselves, which only a document has.
    auto* document = dynamic_cast<TGyIconList2*>(Source());
    if (!document) return;
    std::vector<TDragOutFiles::Item> items;
    // Walks the whole document in order and stops once kMaxFiles selected icons are gathered. Each
    // copy keeps its item index.
    for (int i = 0; i < document->GetCount() && items.size() < TDragOutFiles::kMaxFiles; ++i) {
        if (!document->GetSelected(i)) continue;
        // The drag data owns deep copies, independent of the document while the drag runs.
        auto copy = std::make_unique<TKvIcon>();
        copy->Assign(*document->GetIcon(i));
        items.push_back({std::move(copy), i});
    }
    if (items.empty()) return;
    // A private folder per drag; the previous drag's folder goes with it.
    dragFolder_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/glyphary-drag-XXXXXX"));
    // Without a usable folder there is nowhere for the drag's files, so no drag starts.
    if (!dragFolder_->isValid()) return;
    auto* drag = new QDrag(this);  // deleted by Qt when the drag is over
    auto* data = new TIconDragData(std::move(items), dragFolder_->path());
    drag->setMimeData(data);
    {
        // The watcher lives only for the duration of exec, which blocks until the drag is dropped
        // or cancelled.
        TDropWatcher watcher(data);
        drag->exec(Qt::CopyAction);
    }
    // Runs whatever the drag's outcome, so the grid always leaves its drag state.
    grid_.DragOutFinished();
}

}  // namespace glyphary
