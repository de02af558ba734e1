#pragma once
// Where a capture's pictures and window rectangles come from. Coordinates are pixels of the
// primary screen's picture, its top-left corner at (0, 0).
#include <QImage>
#include <QString>
#include <memory>

#include "io/ScreenCapture.h"

namespace glyphary {

class TScreenSource {
public:
    virtual ~TScreenSource() = default;
    // The whole screen as it is now. False with the reason, or with none when the user declined.
    virtual bool Snapshot(QImage& picture, QString& error) = 0;
    // The pixels of `rect`, at its full size; whatever lies off the screen is black.
    virtual bool Grab(const TCaptureRect& rect, QImage& picture, QString& error) = 0;
    // The windows on the screen now, the screen itself at the root.
    virtual TScreenWindow Windows() = 0;
};

// The source for this desktop: the X server's own pixels and windows, or where there is no X
// server the desktop portal's screenshot (the screen then has no windows to pick). nullptr with
// the reason when neither is there.
std::unique_ptr<TScreenSource> OpenScreenSource(QString& error);

// `rect` cut out of `picture`, black where it reaches past the picture's edges.
QImage CutOut(const QImage& picture, const TCaptureRect& rect);

}  // namespace glyphary
