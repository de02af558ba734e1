/*
 * Wraps the grid view with a timer that animates items. SetSource, SetIsAnimate and RefreshLayout
 * stop the timer and restart it only when animation is on and a source is set. Each tick advances
 * only the items whose cells the grid's paint flow reports.
 */
#include "ImageFileListView.h"

namespace glyphary {

TKvImageListView::TKvImageListView(QWidget* parent) : TKvImageListView2(parent) {
    // Pictures are chosen here, not renamed, dragged or dropped.
    SetOptions(voMultiSelect | voReadonly);
    setAcceptDrops(false);
    timer_.setInterval(300);
    connect(&timer_, &QTimer::timeout, this, &TKvImageListView::AnimateStep);
}

void TKvImageListView::SetSource(TKvImageList* source) {
    timer_.stop();
    source_ = source;
    // The list takes the view's back colour before the base view refreshes from it, so the first
    // layout already paints with it.
    if (source_) source_->SetBackColor(backColor_);
    TKvImageListView2::SetSource(source);
    if (animate_ && source_) timer_.start();
}

void TKvImageListView::SetBackColor(TColor color) {
    backColor_ = color;
    if (source_) source_->SetBackColor(color);
    update();
}

void TKvImageListView::SetIsAnimate(bool on) {
    animate_ = on;
    if (on && source_)
        timer_.start();
    else
        timer_.stop();
}

void TKvImageListView::RefreshLayout() {
    timer_.stop();
    Refresh();
    if (animate_ && source_) timer_.start();
}

void TKvImageListView::AnimateStep() {
    if (!source_ || DisablePaint()) return;
    std::vector<int> shown;
    Grid().PaintFlow([&](int index, const Rect&) { shown.push_back(index); });
    // Only the cells that change are redrawn; the rest of the view stays as painted.
    for (int index : shown) {
        // Indices come from the current layout and may run past a source that has since shrunk, so
        // they are bounded before the list is asked.
        if (index >= source_->Count() || !source_->IsAnimated(index)) continue;
        source_->NextFrame(index);
        InvalidateItem(index);
    }
}

}  // namespace glyphary
