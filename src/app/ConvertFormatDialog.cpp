/*
 * A modal dialog that asks for a target icon size and colour depth, and refuses a format the icon
 * already holds. The constructor builds two radio groups and a custom-size box, then preselects
 * the entries that match the width, height and bit count passed in. It connects both groups to
 * UpdateStates, which enables the custom fields and the OK button. atOKExecute turns the checked
 * entries into a format, checks it against the icon's images, and only then stores it and accepts.
 * AskConvertFormat runs the dialog and writes the choice back only on acceptance.
 */
#include "ConvertFormatDialog.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

#include "core/Icon.h"

namespace glyphary {

namespace {

// The last entry of the size group stands for a custom size taken from the spin boxes.
constexpr int kCustomEntry = TfrmConvertFormat::kSizeCount - 1;

// Button ids are the entries' indices, so checkedId indexes kSizes or kBitCounts directly. The row
// count rounds up: ten sizes in 2 columns give 5 rows, and entry 7 lands at row 2, column 1.
QButtonGroup* radioGroup(QGroupBox* box, const char* name, const QStringList& entries, int columns) {
    box->setObjectName(name);
    auto* group = new QButtonGroup(box);
    group->setObjectName(name);
    auto* grid = new QGridLayout(box);
    // Filled column by column, as a radio group lays out its entries.
    const int rows = (static_cast<int>(entries.size()) + columns - 1) / columns;
    for (int i = 0; i < entries.size(); ++i) {
        auto* radio = new QRadioButton(entries[i], box);
        group->addButton(radio, i);
        grid->addWidget(radio, i % rows, i / rows);
    }
    return group;
}

}  // namespace

TfrmConvertFormat::TfrmConvertFormat(QWidget* parent, const TKvIcon* icon, int width, int height, int bitCount)
    : QDialog(parent), icon_(icon), width_(width), height_(height), bitCount_(bitCount) {
    setWindowTitle(QCoreApplication::translate("glyphary", "转换图标格式"));
    auto* sizeBox = new QGroupBox(QCoreApplication::translate("glyphary", "目标图标大小"), this);
    rgroupIconSize_ = radioGroup(sizeBox, "rgroupIconSize",
                                 {"16 X 16", "24 X 24", "32 X 32", "48 X 48", "64 X 64", "80 X 80", "96 X 96",
                                  "128 X 128", "256 X 256", QCoreApplication::translate("glyphary", "自定义")},
                                 2);
    auto* depthBox = new QGroupBox(QCoreApplication::translate("glyphary", "目标颜色深度"), this);
    rgroupBitCount_ = radioGroup(
        depthBox, "rgroupBitCount",
        {QCoreApplication::translate("glyphary", "单色 (1bpp)"), QCoreApplication::translate("glyphary", "16色 (4bpp)"),
         QCoreApplication::translate("glyphary", "256色 (8bpp)"),
         QCoreApplication::translate("glyphary", "16位色 (16 Bits)"),
         QCoreApplication::translate("glyphary", "真彩色 (24 Bits)")},
        1);
    groupbCustom_ = new QGroupBox(QCoreApplication::translate("glyphary", "自定义大小"), this);
    groupbCustom_->setObjectName("groupbCustom");
    auto spin = [this](const char* name) {
        auto* box = new QSpinBox(groupbCustom_);
        box->setObjectName(name);
        // Custom sides are limited to 8..256 and start at 32.
        box->setRange(8, 256);
        box->setValue(32);
        return box;
    };
    editWidth_ = spin("editWidth");
    editHeight_ = spin("editHeight");
    labelX_ = new QLabel(QStringLiteral("X"), groupbCustom_);
    auto* custom = new QHBoxLayout(groupbCustom_);
    custom->addWidget(editWidth_);
    custom->addWidget(labelX_);
    custom->addWidget(editHeight_);

    atOK_ = new QPushButton(QCoreApplication::translate("glyphary", "确认(&O)"), this);
    atOK_->setObjectName("atOK");
    atOK_->setDefault(true);
    auto* cancel = new QPushButton(QCoreApplication::translate("glyphary", "取消(&C)"), this);
    cancel->setObjectName("atCancel");
    connect(atOK_, &QPushButton::clicked, this, &TfrmConvertFormat::atOKExecute);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* left = new QVBoxLayout;
    left->addWidget(sizeBox);
    left->addWidget(groupbCustom_);
    auto* groups = new QHBoxLayout;
    groups->addLayout(left);
    groups->addWidget(depthBox);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(atOK_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(buttons);

    // The entries of the format given.
    const int* standard = std::find(std::begin(kSizes), std::end(kSizes), width);
    if (width == height && standard != std::end(kSizes)) {
        rgroupIconSize_->button(static_cast<int>(standard - std::begin(kSizes)))->setChecked(true);
    } else {
        rgroupIconSize_->button(kCustomEntry)->setChecked(true);
        editWidth_->setValue(width);
        editHeight_->setValue(height);
    }
    // Bit counts 1, 4, 8 and 16 map to the first four depth entries. Any other count, such as 24
    // or 32, selects the last entry.
    const int depth = bitCount == 1 ? 0 : bitCount == 4 ? 1 : bitCount == 8 ? 2 : bitCount == 16 ? 3 : 4;
    rgroupBitCount_->button(depth)->setChecked(true);

    // idToggled fires on both check and uncheck, so UpdateStates reruns on every change. It is
    // also called once here so the custom fields start in the right state.
    for (QButtonGroup* group : {rgroupIconSize_, rgroupBitCount_})
        connect(group, &QButtonGroup::idToggled, this, &TfrmConvertFormat::UpdateStates);
    UpdateStates();
}

int TfrmConvertFormat::SizeEntry() const { return rgroupIconSize_->checkedId(); }
int TfrmConvertFormat::DepthEntry() const { return rgroupBitCount_->checkedId(); }

void TfrmConvertFormat::UpdateStates() {
    const bool custom = SizeEntry() == kCustomEntry;
    for (QWidget* w : std::initializer_list<QWidget*>{groupbCustom_, editWidth_, editHeight_, labelX_})
        w->setEnabled(custom);
    // checkedId is -1 while a group has nothing checked, so OK stays off until both groups have a
    // choice.
    atOK_->setEnabled(SizeEntry() >= 0 && DepthEntry() >= 0);
}

void TfrmConvertFormat::atOKExecute() {
    const int size = SizeEntry(), depth = DepthEntry();
    // A -1 index would read outside kBitCounts and kSizes, so this repeats the UpdateStates test
    // before indexing.
    if (size < 0 || depth < 0) return;
    const int bitCount = kBitCounts[depth];
    const int width = size == kCustomEntry ? editWidth_->value() : kSizes[size];
    // Listed sizes are square, so the height follows the width.
    const int height = size == kCustomEntry ? editHeight_->value() : width;
    // A 256-pixel true-colour image is kept as PNG with its transparency: at 32 bits.
    const int stored = width >= 256 && height >= 256 && bitCount >= 24 ? 32 : bitCount;
    // With no icon there is nothing to compare against, so any choice is accepted. On a match the
    // dialog stays open so another format can be chosen.
    if (icon_)
        for (int i = 0; i < icon_->ImageCount(); ++i)
            if (icon_->Format(i) == ImageFormat{width, height, stored}) {
                QMessageBox::warning(this, windowTitle(),
                                     QCoreApplication::translate("glyphary", "您选择的图标格式在当前图标中已经存在"));
                return;
            }
    // The choice is stored only once the format is known to be new, just before the dialog
    // accepts.
    width_ = width;
    height_ = height;
    bitCount_ = bitCount;
    accept();
}

// width, height and bitCount serve both as the preset and as the result. They stay unchanged when
// the dialog is cancelled.
bool AskConvertFormat(QWidget* parent, const TKvIcon* icon, int& width, int& height, int& bitCount) {
    TfrmConvertFormat dialog(parent, icon, width, height, bitCount);
    if (dialog.exec() != QDialog::Accepted) return false;
    width = dialog.ChosenWidth();
    height = dialog.ChosenHeight();
    bitCount = dialog.ChosenBitCount();
    return true;
}

}  // namespace glyphary
