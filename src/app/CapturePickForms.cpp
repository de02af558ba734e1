/*
 * Full-screen pick forms for screen captures. TCapturePickForm shows a frozen snapshot stretched
 * over the primary screen and runs a nested event loop in Pick until Finish ends it. Finish is
 * called by a mouse release or by Escape. The base class also maps points between form coordinates
 * and snapshot pixels. Each subclass keeps its selection in snapshot pixels and draws it through
 * DrawMarks as an inverted dotted outline. TForm2 drags a rectangle, TForm3 highlights the
 * smallest listed window under the pointer, and TForm4 places a fixed-size square at the pointer.
 */
#include "CapturePickForms.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

namespace glyphary {

namespace {

// The window pick's pointer: a sight, so that the point picked is plain to see.
QCursor sightCursor() {
    // A 32 by 32 pixmap with a transparent background, so only the sight's strokes are visible.
    QPixmap shape(32, 32);
    shape.fill(Qt::transparent);
    QPainter painter(&shape);
    painter.setRenderHint(QPainter::Antialiasing);
    // Every stroke is drawn twice, wide white and then thin black, so the sight stands out on both
    // dark and light screens.
    for (const auto& [colour, width] : {std::pair{QColor(Qt::white), 3.0}, std::pair{QColor(Qt::black), 1.0}}) {
        painter.setPen(QPen(colour, width));
        painter.drawEllipse(QPointF(15.5, 15.5), 9, 9);
        painter.drawLine(QPointF(15.5, 2), QPointF(15.5, 11));
        painter.drawLine(QPointF(15.5, 20), QPointF(15.5, 29));
        painter.drawLine(QPointF(2, 15.5), QPointF(11, 15.5));
        painter.drawLine(QPointF(20, 15.5), QPointF(29, 15.5));
    }
    // The hotspot sits at the middle of the circle.
    return QCursor(shape, 15, 15);
}

}  // namespace

TCapturePickForm::TCapturePickForm(const QImage& snapshot) : snapshot_(snapshot) {
    Qt::WindowFlags flags = Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
    // On X11 the form is placed by itself, over panels too, without waiting for a window manager.
    if (QGuiApplication::platformName() == "xcb") flags |= Qt::X11BypassWindowManagerHint;
    setWindowFlags(flags);
    // paintEvent covers the whole form with the snapshot, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Closing a pick while the program's windows are hidden must not end the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Move events arrive without a button held, which TForm3 and TForm4 need to follow the
    // pointer.
    setMouseTracking(true);
}

bool TCapturePickForm::Pick() {
    // Without a primary screen the form keeps its current geometry.
    if (QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->geometry());
    showFullScreen();
    activateWindow();
    // Without a window manager's say the form would get no keys: Escape must reach it.
    const bool x11 = QGuiApplication::platformName() == "xcb";
    if (x11) {
        raise();
        grabKeyboard();
    }
    const QPoint pointer = mapFromGlobal(QCursor::pos());
    // A pointer already over the form gets its mark at once, before it first moves.
    if (rect().contains(pointer)) Started(ToPicture(pointer));
    // The loop runs until Finish quits it; when the pick has already ended, it is not entered.
    if (!finished_) loop_.exec();
    if (x11) releaseKeyboard();
    hide();
    return accepted_;
}

QPoint TCapturePickForm::ToPicture(const QPoint& point) const {
    // Guards against dividing by a zero-sized form.
    if (width() <= 0 || height() <= 0) return point;
    // Scales by snapshot size over form size, in 64-bit arithmetic so the product cannot overflow.
    // A 1920-wide form over a 3840-wide snapshot maps x 100 to 200.
    return {static_cast<int>(static_cast<long long>(point.x()) * snapshot_.width() / width()),
            static_cast<int>(static_cast<long long>(point.y()) * snapshot_.height() / height())};
}

QRect TCapturePickForm::ToForm(const TCaptureRect& rect) const {
    if (snapshot_.width() <= 0 || snapshot_.height() <= 0) return {};
    // The reverse of ToPicture: with the same sizes, snapshot x 200 maps back to form x 100.
    auto x = [this](int v) { return static_cast<int>(static_cast<long long>(v) * width() / snapshot_.width()); };
    auto y = [this](int v) { return static_cast<int>(static_cast<long long>(v) * height() / snapshot_.height()); };
    // right and bottom are exclusive, so one is taken off for QRect's inclusive corners.
    // normalized turns a rectangle dragged up or left the right way round.
    return QRect(QPoint(x(rect.left), y(rect.top)), QPoint(x(rect.right) - 1, y(rect.bottom) - 1)).normalized();
}

void TCapturePickForm::DrawInverted(QPainter& painter, const QRect& rect, int width) {
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Difference);
    QPen pen(Qt::white, width, Qt::DotLine);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The outline lies inside the rectangle, so that a window filling the screen shows it too.
    const int inset = width / 2;
    painter.drawRect(rect.adjusted(inset, inset, -inset, -inset));
    painter.restore();
}

void TCapturePickForm::Finish(bool accepted) {
    // Later calls are ignored, so the first outcome stands, for example a release followed by
    // Escape.
    if (finished_) return;
    finished_ = true;
    accepted_ = accepted;
    loop_.quit();
}

void TCapturePickForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(rect(), snapshot_);
    DrawMarks(painter);
}

void TCapturePickForm::keyPressEvent(QKeyEvent* event) {
    // Escape is the only key handled; it ends the pick as given up.
    if (event->key() == Qt::Key_Escape) Finish(false);
}

void TForm2::DrawMarks(QPainter& painter) {
    // Nothing is drawn until the left button has been pressed.
    if (dragging_) DrawInverted(painter, ToForm(selection_), 1);
}

void TForm2::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint p = ToPicture(event->position().toPoint());
    // The press sets both corners to the same point, giving an empty rectangle that moving then
    // stretches.
    selection_ = {p.x(), p.y(), p.x(), p.y()};
    dragging_ = true;
    update();
}

void TForm2::mouseMoveEvent(QMouseEvent* event) {
    // Moves without the left button held, or before a press, change nothing.
    if (!dragging_ || !(event->buttons() & Qt::LeftButton)) return;
    const QPoint p = ToPicture(event->position().toPoint());
    selection_.right = p.x();
    selection_.bottom = p.y();
    update();
}

// Releasing any button ends the pick as accepted. Without a left press first, the selection keeps
// its default value.
void TForm2::mouseReleaseEvent(QMouseEvent* event) {
    if (dragging_) {
        const QPoint p = ToPicture(event->position().toPoint());
        selection_.right = p.x();
        selection_.bottom = p.y();
    }
    // Accepted even when no drag took place; callers judge the selection themselves.
    Finish(true);
}

TForm3::TForm3(const QImage& snapshot, const TScreenWindow& windows) : TCapturePickForm(snapshot) {
    setCursor(sightCursor());
    // The windows are looked up once, here, for the snapshot's whole area; moving the pointer only
    // searches this list.
    list_.Collect(snapshot.width(), snapshot.height(), [&windows](int x, int y) { return WindowAt(windows, x, y); });
}

TCaptureRect TForm3::Highlighted() const {
    return highlighted_ < 0 ? TCaptureRect{} : list_.Entries()[static_cast<std::size_t>(highlighted_)].rect;
}

void TForm3::DrawMarks(QPainter& painter) {
    if (highlighted_ >= 0) DrawInverted(painter, ToForm(Highlighted()), 2);
}

void TForm3::HighlightAt(const QPoint& point) {
    // A negative index means no entry lies under the point, which Highlighted turns into an empty
    // rectangle.
    const int found = list_.Smallest(point.x(), point.y());
    // The form is repainted only when the highlighted entry changes.
    if (found == highlighted_) return;
    highlighted_ = found;
    update();
}

void TForm3::Started(const QPoint& point) { HighlightAt(point); }

void TForm3::mouseMoveEvent(QMouseEvent* event) { HighlightAt(ToPicture(event->position().toPoint())); }

void TForm3::mouseReleaseEvent(QMouseEvent* event) {
    // The release point is kept for the caller next to the highlighted rectangle.
    release_ = ToPicture(event->position().toPoint());
    Finish(true);
}

TForm4::TForm4(const QImage& snapshot, TIconCaptureSize size) : TCapturePickForm(snapshot), size_(size) {
    setCursor(Qt::PointingHandCursor);
}

void TForm4::DrawMarks(QPainter& painter) {
    // The square is drawn only once IsCapturableRect accepts it, so nothing shows before the
    // pointer has placed it.
    if (IsCapturableRect(selection_)) DrawInverted(painter, ToForm(selection_), 1);
}

void TForm4::PlaceAt(const QPoint& point) {
    // The pointer gives the top-left corner and the size is added, so the square may reach past
    // the snapshot's right or bottom edge.
    selection_ = {point.x(), point.y(), point.x() + size_.width, point.y() + size_.height};
    update();
}

void TForm4::Started(const QPoint& point) { PlaceAt(point); }

void TForm4::mouseMoveEvent(QMouseEvent* event) { PlaceAt(ToPicture(event->position().toPoint())); }

void TForm4::mouseReleaseEvent(QMouseEvent* event) {
    PlaceAt(ToPicture(event->position().toPoint()));
    Finish(true);
}

}  // namespace glyphary
