/*
 * Asks for a custom icon width and height in two spin boxes and checks the pair only when OK is
 * pressed: a pair that IsValidCustomIconSize rejects brings up a warning and keeps the dialog
 * open. AskCustomSize runs the dialog modally and copies both values back only when it was
 * accepted.
 */
#include "CustomSizeDialog.h"

#include <algorithm>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "acquire/ImageToIcon.h"

namespace glyphary {

namespace {

// The boxes take any number a user may type, so that one out of range gets a message rather
// than being changed without a word; the arrows stay within the valid sizes.
class SizeBox : public QSpinBox {
public:
    // The range is set before the value because the spin box's default range would otherwise clip
    // a starting value above 99; any start from 0 to 9999 is kept as given.
    SizeBox(QWidget* parent, const char* name, int value) : QSpinBox(parent) {
        setObjectName(name);
        setRange(0, 9999);
        setValue(value);
    }
    // Arrow steps land inside the valid sizes even from a typed value outside them: from below the
    // minimum, one step up goes straight to the minimum.
    void stepBy(int steps) override { setValue(std::clamp(value() + steps, kCustomIconSizeMin, kCustomIconSizeMax)); }

protected:
    // Each arrow that can't move further is greyed out, so at the maximum only down works and at
    // the minimum only up.
    StepEnabled stepEnabled() const override {
        StepEnabled enabled = StepNone;
        if (value() < kCustomIconSizeMax) enabled |= StepUpEnabled;
        if (value() > kCustomIconSizeMin) enabled |= StepDownEnabled;
        return enabled;
    }
};

}  // namespace

TfrmCustomSize::TfrmCustomSize(QWidget* parent, int width, int height) : QDialog(parent) {
    setWindowTitle(QCoreApplication::translate("glyphary", "自定义大小"));
    seditWidth_ = new SizeBox(this, "seditWidth", width);
    seditHeight_ = new SizeBox(this, "seditHeight", height);
    auto* ok = new QPushButton(QCoreApplication::translate("glyphary", "确认(&O)"), this);
    ok->setObjectName("btnOK");
    ok->setDefault(true);
    auto* cancel = new QPushButton(QCoreApplication::translate("glyphary", "取消(&C)"), this);
    connect(ok, &QPushButton::clicked, this, &TfrmCustomSize::btnOKClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* sizes = new QHBoxLayout;
    sizes->addWidget(seditWidth_);
    sizes->addWidget(new QLabel(QStringLiteral("X"), this));
    sizes->addWidget(seditHeight_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QCoreApplication::translate("glyphary", "自定义图标大小"), this));
    layout->addLayout(sizes);
    layout->addLayout(buttons);
}

int TfrmCustomSize::ChosenWidth() const { return seditWidth_->value(); }
int TfrmCustomSize::ChosenHeight() const { return seditHeight_->value(); }

// After the warning the dialog stays open with both values as typed, so the user can correct them.
void TfrmCustomSize::btnOKClick() {
    if (!IsValidCustomIconSize(ChosenWidth(), ChosenHeight())) {
        QMessageBox::warning(this, windowTitle(), QCoreApplication::translate("glyphary", "无效的图标大小"));
        return;
    }
    accept();
}

bool AskCustomSize(QWidget* parent, int& width, int& height) {
    TfrmCustomSize dialog(parent, width, height);
    if (dialog.exec() != QDialog::Accepted) return false;
    width = dialog.ChosenWidth();
    height = dialog.ChosenHeight();
    return true;
}

}  // namespace glyphary
