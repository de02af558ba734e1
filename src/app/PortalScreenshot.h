#pragma once
// A picture of the whole screen from the desktop portal, for desktops whose screen a program
// cannot read itself (Wayland sessions).
#include <QImage>
#include <QString>

namespace glyphary {

// True when the session offers the portal's screenshot service (running or startable).
bool PortalScreenshotAvailable();
// Asks the portal for a screenshot and waits for its answer. False with the reason, or with an
// empty reason when the user declined it.
bool TakePortalScreenshot(QImage& picture, QString& error);

}  // namespace glyphary
