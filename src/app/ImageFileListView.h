#pragma once
// The picture grid of the web picture dialog: the main icon grid showing any TKvImageList,
// read-only and without drags, whose multi-frame items cycle through their frames on a timer.
#include <QTimer>

#include "ImageListView.h"
#include "acquire/ImageFileList.h"

namespace glyphary {

class TKvImageListView : public TKvImageListView2 {
    Q_OBJECT
public:
    explicit TKvImageListView(QWidget* parent = nullptr);

    TKvImageList* Source() const { return source_; }
    // Shows `source` (not owned; null detaches): the timer restarts as IsAnimate says.
    void SetSource(TKvImageList* source);
    // The view starts no drags of its own; a band being drawn counts.
    bool IsDragging() const { return Grid().Dragging() || Grid().Banding(); }
    TColor BackColor() const { return backColor_; }
    void SetBackColor(TColor color);
    bool IsAnimate() const { return animate_; }
    void SetIsAnimate(bool on);
    int AnimateInterval() const { return timer_.interval(); }
    void SetAnimateInterval(int milliseconds) { timer_.setInterval(milliseconds); }
    // Lays the grid out again after the source changed; the animation pauses meanwhile.
    void RefreshLayout();
    // One animation step: every animated item in view moves to its next frame and is redrawn.
    void AnimateStep();

private:
    TKvImageList* source_ = nullptr;
    TColor backColor_ = clWhite;
    bool animate_ = false;
    QTimer timer_;
};

}  // namespace glyphary
