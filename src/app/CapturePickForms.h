#pragma once
// The full-screen forms a capture picks its rectangle on: each lies over a snapshot of the
// screen, so the user points at the screen as it was, and ends when a mouse button is released
// (Escape gives up).
#include <QEventLoop>
#include <QImage>
#include <QWidget>

#include "io/ScreenCapture.h"

namespace glyphary {

class TCapturePickForm : public QWidget {
public:
    explicit TCapturePickForm(const QImage& snapshot);
    // Shows the form over the primary screen until the pick ends; false when the user gave up.
    bool Pick();

protected:
    // Where a point of the form lies in the snapshot's pixels.
    QPoint ToPicture(const QPoint& point) const;
    QRect ToForm(const TCaptureRect& rect) const;
    // An outline drawn by inverting what lies below, dotted, as the screen's own marks are.
    static void DrawInverted(QPainter& painter, const QRect& rect, int width);
    // What the form draws over the snapshot.
    virtual void DrawMarks(QPainter& painter) = 0;
    // The pointer is at `point` (snapshot pixels) when the form comes up.
    virtual void Started(const QPoint&) {}
    void Finish(bool accepted);

    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QImage snapshot_;
    QEventLoop loop_;
    bool finished_ = false, accepted_ = false;
};

// Dragging a region: the left button starts a rectangle at the press point, moving with it down
// stretches it to the pointer.
class TForm2 : public TCapturePickForm {
public:
    using TCapturePickForm::TCapturePickForm;
    // From the press point to the release point; empty when the left button was never pressed.
    const TCaptureRect& Selection() const { return selection_; }

protected:
    void DrawMarks(QPainter& painter) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TCaptureRect selection_;
    bool dragging_ = false;
};

// Picking a window or control: the smallest listed rectangle under the pointer is highlighted.
class TForm3 : public TCapturePickForm {
public:
    // `windows`: the screen's windows as they are when the form is made.
    TForm3(const QImage& snapshot, const TScreenWindow& windows);
    // The highlighted rectangle (empty when none), and where the button was released.
    TCaptureRect Highlighted() const;
    QPoint ReleasePoint() const { return release_; }

protected:
    void DrawMarks(QPainter& painter) override;
    void Started(const QPoint& point) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void HighlightAt(const QPoint& point);

    TWindowList list_;
    int highlighted_ = -1;
    QPoint release_;
};

// Placing an icon-sized square: its top-left corner follows the pointer.
class TForm4 : public TCapturePickForm {
public:
    TForm4(const QImage& snapshot, TIconCaptureSize size);
    // The square where the button was released; empty when the pointer never was over the form.
    const TCaptureRect& Selection() const { return selection_; }

protected:
    void DrawMarks(QPainter& painter) override;
    void Started(const QPoint& point) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void PlaceAt(const QPoint& point);

    TIconCaptureSize size_;
    TCaptureRect selection_;
};

}  // namespace glyphary
