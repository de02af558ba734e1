/*
 * Draws the image-to-icon dialog's two pictures as widgets sized exactly to them, so widget points
 * are picture pixels. TGraphView paints its picture over white, with an optional rectangle drawn
 * in difference mode. When the rectangle changes, it repaints only the old and new outline areas.
 * TGraphPreview paints its picture and reports mouse releases as clicks. ZoomCursor reads a cursor
 * file beside the program, or falls back to a magnifier drawn in code.
 */
#include "GraphView.h"

#include <QCoreApplication>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <utility>

#include "QtBitmap.h"

namespace glyphary {

TGraphView::TGraphView(QWidget* parent) : QWidget(parent) {
    setObjectName("imageMain");
    // The fixed frame follows the pointer without a button held.
    setMouseTracking(true);
    // paintEvent fills every exposed pixel with white before drawing, so Qt need not clear the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TGraphView::SetPicture(const RgbaImage& picture) {
    picture_ = ToQImage(picture);
    setFixedSize(picture_.size());
    update();
}

QRect TGraphView::frameArea() const {
    if (!frame_) return {};
    // The extra pixel of width and height covers the right and bottom edges that drawRect paints,
    // and the pen width on each side covers the line's thickness; for example, a 10x10 frame at
    // (5,5) with pen 2 gives the area from (3,3), 15 pixels wide and high.
    return QRect(frame_->left, frame_->top, frame_->width + 1, frame_->height + 1)
        .adjusted(-penWidth_, -penWidth_, penWidth_, penWidth_);
}

void TGraphView::SetFrame(std::optional<Rect> frame, int penWidth) {
    // Only the old and the new outline are painted again: big pictures follow the pointer.
    const QRect before = frameArea();
    frame_ = frame;
    penWidth_ = penWidth;
    update(before);
    update(frameArea());
}

void TGraphView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // What the picture leaves see-through shows white, as in the preview.
    painter.fillRect(event->rect(), Qt::white);
    // Only the exposed part of the picture is copied, matching the small areas SetFrame asks to
    // repaint.
    painter.drawImage(event->rect(), picture_, event->rect());
    if (!frame_) return;
    painter.setCompositionMode(QPainter::CompositionMode_Difference);  // inverts what is under it
    // A pen width of 1 is drawn dotted and wider pens solid; white in difference mode turns each
    // covered pixel into its inverse, so the outline shows on any colour.
    QPen pen(Qt::white, penWidth_, penWidth_ == 1 ? Qt::DotLine : Qt::SolidLine);
    // Mitre joins keep the corners of thick outlines square and fully covered.
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(frame_->left, frame_->top, frame_->width, frame_->height));
}

// position() is fractional, and toPoint rounds it to the nearest whole pixel.
void TGraphView::mousePressEvent(QMouseEvent* event) { emit PointerDown(event->position().toPoint()); }
void TGraphView::mouseMoveEvent(QMouseEvent* event) { emit PointerMove(event->position().toPoint()); }
void TGraphView::mouseReleaseEvent(QMouseEvent* event) { emit PointerUp(event->position().toPoint()); }

TGraphPreview::TGraphPreview(QWidget* parent) : QWidget(parent) {
    setObjectName("imagePreview");
    setCursor(Qt::CrossCursor);
    setToolTip(QStringLiteral("Click left mouse button to select transparent color"));
}

void TGraphPreview::SetPicture(const RgbaImage& picture) {
    picture_ = ToQImage(picture);
    setFixedSize(picture_.size());
    update();
}

void TGraphPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

// Only the release counts as a click; presses and moves are not reported.
void TGraphPreview::mouseReleaseEvent(QMouseEvent* event) { emit Clicked(event->position().toPoint()); }

namespace {

// A cursor file's hot spot is kept where an icon file keeps planes and bit count.
QCursor cursorFromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    // The first 22 bytes are the 6-byte file header plus the first 16-byte directory entry, where
    // a cursor file holds its hot spot x and y as little-endian words at offsets 10 and 12.
    const QByteArray head = file.read(22);
    QPixmap pixmap;
    // A file that is shorter than one entry or cannot be decoded as a cursor image gives a default
    // QCursor, whose null pixmap makes ZoomCursor fall back to the drawn magnifier.
    if (head.size() < 22 || !pixmap.load(path, "CUR")) return {};
    const auto word = [&head](int at) { return int(std::uint8_t(head[at])) | int(std::uint8_t(head[at + 1])) << 8; };
    return QCursor(pixmap, word(10), word(12));
}

QCursor drawnMagnifier(bool in) {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Each shape is drawn twice, first as a wide white stroke and then as a narrow black one on
    // top, so the magnifier shows on both dark and light pictures.
    for (const auto& [colour, width] : {std::pair{QColor(Qt::white), 4.0}, std::pair{QColor(Qt::black), 2.0}}) {
        painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
        painter.drawEllipse(QPointF(12, 12), 8, 8);
        painter.drawLine(QPointF(18, 18), QPointF(27, 27));
        painter.drawLine(QPointF(8, 12), QPointF(16, 12));
        if (in) painter.drawLine(QPointF(12, 8), QPointF(12, 16));
    }
    painter.end();
    // The hot spot is the lens centre, (12,12), where the circle is drawn.
    return QCursor(pixmap, 12, 12);
}

}  // namespace

QCursor ZoomCursor(bool in) {
    const QString path = QCoreApplication::applicationDirPath() + (in ? "/ZoomIn.cur" : "/ZoomOut.cur");
    const QCursor fromFile = cursorFromFile(path);
    return fromFile.pixmap().isNull() ? drawnMagnifier(in) : fromFile;
}

}  // namespace glyphary
