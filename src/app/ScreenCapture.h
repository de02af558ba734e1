#pragma once
// Screen capture: the dialog that asks what to capture, the capture steps, and RunCapture, which
// the screen-capture importer calls.
#include <QDialog>
#include <QImage>
#include <functional>
#include <optional>
#include <string>

#include "core/Bitmap.h"
#include "io/ScreenCapture.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QSpinBox;

namespace glyphary {

class TScreenSource;

// What to capture: the desktop, a dragged region, a window or control, or an icon-sized square.
class TfrmCapture : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCapture(QWidget* parent = nullptr);
    // 0 desktop, 1 region, 2 window or control, 3 icon.
    int CaptureType() const;
    // The size of an icon-sized capture; nothing for a custom size out of range.
    std::optional<TIconCaptureSize> IconSize() const;

private:
    void rgroupStyleClick();
    void combIconSizeChange();

    QButtonGroup* rgroupStyle_;
    QGroupBox* rgroupIconSize_;
    QComboBox* combIconSize_;
    QSpinBox *editWidth_, *editHeight_;
    QLabel* lbIconSize_;
};

// The steps of one capture: the program's windows leave the screen, the user picks on a
// snapshot, the pixels are grabbed after the delay, and the windows come back.
class TScreenCapture {
public:
    // `tell` shows a message to the user.
    TScreenCapture(TScreenSource& source, int delay, std::function<void(const QString&)> tell);
    // Captures for `type` (see TfrmCapture::CaptureType). False when the user gave up a pick
    // (error empty) or the screen could not be read (error says why). True with a null picture
    // when there was nothing to capture (an icon size out of range).
    bool Run(int type, std::optional<TIconCaptureSize> iconSize, QImage& picture, QString& error);

private:
    bool Capture(int type, const std::optional<TIconCaptureSize>& iconSize, QImage& picture, QString& error);
    bool PickAndGrab(int type, const TIconCaptureSize& iconSize, QImage& picture, QString& error);
    void Wait();

    TScreenSource& source_;
    int delay_;
    std::function<void(const QString&)> tell_;
};

// How long the program's windows get to leave the screen before it is read.
constexpr int kCaptureDelay = 800;

// Shows the capture dialog and captures what the user chose; the picture is 24-bit. False when
// the user cancelled (error empty) or this desktop's screen cannot be captured (error says why).
bool RunCapture(TBitmap& picture, int& captureType, std::string& error);

// The pixels of a picture as a 24-bit bitmap.
TBitmap BitmapFromImage(const QImage& image);

}  // namespace glyphary
