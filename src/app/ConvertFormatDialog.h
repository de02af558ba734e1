#pragma once
// The dialog that asks for the size and colour depth of a new image made from an icon's image.
#include <QDialog>

class QAbstractButton;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace glyphary {

class TKvIcon;

class TfrmConvertFormat : public QDialog {
    Q_OBJECT
public:
    // Starts on the entries of width x height x bitCount; `icon` is checked for the format chosen.
    TfrmConvertFormat(QWidget* parent, const TKvIcon* icon, int width, int height, int bitCount);

    // The entry of each group that is selected; -1 when none is.
    int SizeEntry() const;
    int DepthEntry() const;
    int ChosenWidth() const { return width_; }
    int ChosenHeight() const { return height_; }
    int ChosenBitCount() const { return bitCount_; }

    // The value tables of the two groups.
    static constexpr int kSizeCount = 10;  // the last entry is the custom size
    static constexpr int kSizes[kSizeCount - 1] = {16, 24, 32, 48, 64, 80, 96, 128, 256};
    static constexpr int kBitCounts[5] = {1, 4, 8, 16, 24};

private:
    // What the idle update does: the custom size only with "自定义", OK only with both chosen.
    void UpdateStates();
    void atOKExecute();

    const TKvIcon* icon_;
    int width_, height_, bitCount_;
    QButtonGroup* rgroupIconSize_;
    QButtonGroup* rgroupBitCount_;
    QGroupBox* groupbCustom_;
    QSpinBox* editWidth_;
    QSpinBox* editHeight_;
    QLabel* labelX_;
    QPushButton* atOK_;
};

// Shows the dialog modally: true and the chosen values on OK; the values are left alone otherwise.
bool AskConvertFormat(QWidget* parent, const TKvIcon* icon, int& width, int& height, int& bitCount);

}  // namespace glyphary
