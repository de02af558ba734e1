#pragma once
// The two pictures of the image-to-icon dialog: the working picture with the frame of the
// current tool over it, and the preview that is clicked to choose the transparent colour.
// Both report the pointer in picture pixels.
#include <QImage>
#include <QWidget>
#include <optional>

#include "core/Bitmap.h"

namespace glyphary {

class TGraphView : public QWidget {
    Q_OBJECT
public:
    explicit TGraphView(QWidget* parent);
    void SetPicture(const RgbaImage& picture);
    // The outline to show, inverted over the picture; `penWidth` 1 is drawn dotted.
    void SetFrame(std::optional<Rect> frame, int penWidth);

signals:
    void PointerDown(QPoint point);
    void PointerMove(QPoint point);
    void PointerUp(QPoint point);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRect frameArea() const;

    QImage picture_;
    std::optional<Rect> frame_;
    int penWidth_ = 1;
};

class TGraphPreview : public QWidget {
    Q_OBJECT
public:
    explicit TGraphPreview(QWidget* parent);
    void SetPicture(const RgbaImage& picture);

signals:
    void Clicked(QPoint point);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage picture_;
};

// The cursors of the two zoom tools: the cursor files "ZoomIn.cur" and "ZoomOut.cur" in the
// program's folder when they can be read, else a magnifier drawn here.
QCursor ZoomCursor(bool in);

}  // namespace glyphary
