/*
 * Maps command names to small drawing routines and turns the one asked for into an icon with
 * several sizes. CommandIcon looks the name up in a static table of lambdas that is built once.
 * Each lambda paints on a 32-unit grid with shared helpers for pens, tiles, pages and arrows.
 * paint renders a lambda into a transparent square pixmap and scales the grid to the side asked
 * for, and CommandIcon adds one such pixmap per size. A name missing from the table yields a null
 * icon.
 */
#include "CommandIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>
#include <map>
#include <string>

namespace glyphary {

namespace {

// Every picture is drawn in a 32 × 32 box and scaled to the size asked for.
using Drawing = std::function<void(QPainter&)>;

const QColor kInk(0x3a, 0x3f, 0x47);
const QColor kBlue(0x2f, 0x6f, 0xb5);
const QColor kPale(0xd6, 0xe4, 0xf5);
const QColor kGreen(0x2e, 0x8b, 0x57);
const QColor kRed(0xc0, 0x39, 0x2b);

// Round caps and joins keep line ends soft when a drawing is scaled down. The width is in drawing
// units, so it shrinks or grows with the scale like everything else.
QPen pen(const QColor& colour, qreal width = 2) {
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A framed pale square with slightly rounded corners serves as the common picture mark. It leaves
// this pen and brush set on the painter for whatever is drawn next.
void tile(QPainter& p, const QRectF& r) {
    p.setPen(pen(kBlue, 1.5));
    p.setBrush(kPale);
    p.drawRoundedRect(r, 2, 2);
}

// Draws the shaft, then two 7-unit wings from the tip. The line is reversed so its angle points
// back along the shaft, and turning it by ±35 degrees spreads the wings to either side. For
// example, the shaft from (11,18) to (30,18) has a reversed angle of 180°, so the wings leave
// (30,18) at 215° and 145°.
void arrow(QPainter& p, QPointF from, QPointF to, const QColor& colour) {
    p.setPen(pen(colour, 3));
    p.drawLine(from, to);
    const QLineF line(to, from);
    QLineF wing = line;
    wing.setLength(7);
    for (qreal turn : {35.0, -35.0}) {
        wing.setAngle(line.angle() + turn);
        p.drawLine(wing);
    }
}

// A sheet with its top right corner cut from (19,3) to (25,9). The two extra lines draw the edges
// of the fold in that corner.
void page(QPainter& p) {
    p.setPen(pen(kInk, 1.5));
    p.setBrush(Qt::white);
    QPainterPath sheet;
    sheet.moveTo(7, 3);
    sheet.lineTo(19, 3);
    sheet.lineTo(25, 9);
    sheet.lineTo(25, 29);
    sheet.lineTo(7, 29);
    sheet.closeSubpath();
    p.drawPath(sheet);
    p.drawLine(QPointF(19, 3), QPointF(19, 9));
    p.drawLine(QPointF(19, 9), QPointF(25, 9));
}

// The table is built on the first call and kept for the program's life. std::less<> lets
// CommandIcon look up a string_view without building a std::string.
const std::map<std::string, Drawing, std::less<>>& drawings() {
    static const std::map<std::string, Drawing, std::less<>> table = {
        // The navigation pane beside the icons.
        {"atView_NavPane",
         [](QPainter& p) {
             p.setPen(pen(kInk, 1.5));
             p.setBrush(Qt::white);
             p.drawRect(QRectF(3, 5, 26, 22));
             p.setBrush(kPale);
             p.drawRect(QRectF(3, 5, 9, 22));
         }},
        // One format: a single picture.
        {"atView_Species", [](QPainter& p) { tile(p, QRectF(8, 8, 16, 16)); }},
        // Every format: pictures of growing sizes.
        {"atView_All",
         [](QPainter& p) {
             tile(p, QRectF(2, 20, 7, 7));
             tile(p, QRectF(11, 16, 11, 11));
             tile(p, QRectF(23, 11, 7, 16));
         }},
        // Large icons.
        {"atView_Desktop",
         [](QPainter& p) {
             // Two-by-two tiles of 11 units with a 13-unit step leave 2-unit gaps: columns and
             // rows start at 4 and 17.
             for (int row = 0; row < 2; ++row)
                 for (int column = 0; column < 2; ++column) tile(p, QRectF(4 + column * 13, 4 + row * 13, 11, 11));
         }},
        // Large icons with the small ones beside them.
        {"atView_Windows",
         [](QPainter& p) {
             for (int row = 0; row < 2; ++row) {
                 tile(p, QRectF(3, 4 + row * 13, 11, 11));
                 tile(p, QRectF(18, 8 + row * 13, 6, 6));
             }
         }},
        // Icons taken out of files.
        {"atTool_Files",
         [](QPainter& p) {
             page(p);
             arrow(p, QPointF(16, 12), QPointF(16, 25), kGreen);
         }},
        // Icons written out to files.
        {"atTool_Export",
         [](QPainter& p) {
             page(p);
             arrow(p, QPointF(11, 18), QPointF(30, 18), kBlue);
         }},
        {"atTool_Search",
         [](QPainter& p) {
             p.setPen(pen(kInk, 3));
             p.setBrush(kPale);
             p.drawEllipse(QPointF(13, 13), 8, 8);
             p.setPen(pen(kInk, 4));
             p.drawLine(QPointF(19, 19), QPointF(28, 28));
         }},
        // Twins, one of them struck out.
        {"atTool_Clean",
         [](QPainter& p) {
             tile(p, QRectF(3, 5, 15, 15));
             tile(p, QRectF(13, 12, 15, 15));
             p.setPen(pen(kRed, 3));
             p.drawLine(QPointF(15, 14), QPointF(26, 25));
             p.drawLine(QPointF(26, 14), QPointF(15, 25));
         }},
        {"tbtnEdit",
         [](QPainter& p) {
             p.setPen(pen(kInk, 1.5));
             p.setBrush(QColor(0xf2, 0xc1, 0x4e));
             QPainterPath pencil;
             pencil.moveTo(22, 4);
             pencil.lineTo(28, 10);
             pencil.lineTo(11, 27);
             pencil.lineTo(4, 28);
             pencil.lineTo(5, 21);
             pencil.closeSubpath();
             p.drawPath(pencil);
             p.drawLine(QPointF(18, 8), QPointF(24, 14));
         }},
        {"atFile_Exit",
         [](QPainter& p) {
             p.setPen(pen(kInk, 1.5));
             p.setBrush(Qt::white);
             p.drawRect(QRectF(4, 3, 14, 26));
             arrow(p, QPointF(12, 16), QPointF(30, 16), kRed);
         }},
    };
    return table;
}

// The pixmap is cleared to transparent so that the parts no drawing covers stay see-through.
// Scaling by side/32 maps the grid onto the pixmap, for example by 0.5 at 16 pixels and by 2 at
// 64.
QPixmap paint(const Drawing& drawing, int side) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(side / 32.0, side / 32.0);
    drawing(painter);
    return pixmap;
}

}  // namespace

QIcon CommandIcon(std::string_view command) {
    const auto found = drawings().find(command);
    // A name the table lacks gives a default-constructed QIcon, which isNull reports as empty.
    if (found == drawings().end()) return {};
    QIcon icon;
    // Drawn at each size rather than scaled from one, so thin lines stay sharp.
    for (int side : {16, 22, 24, 32, 48, 64}) icon.addPixmap(paint(found->second, side));
    return icon;
}

}  // namespace glyphary
