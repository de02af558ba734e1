/*
 * Builds a three-page stacked dialog in which only the page chosen at construction is shown, sized
 * for and read back. On the JPEG page the slider, the number box and the preset box all go through
 * SetQuality, which keeps the three in step. ConfigureExporter picks the page from the exporter's
 * extension and seeds it from the settings file.
 */
#include "PlugInOptDialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "io/ImageExport.h"

namespace glyphary {

namespace {

// The quality that Reset puts on the JPEG page. It falls in preset 2, whose own quality is 80, so
// resetting shows 75 with the third preset selected.
constexpr int kDefaultQuality = 75;
// The quality each preset of the JPEG page sets.
constexpr int kPresetQuality[] = {30, 50, 80, 100};

// Maps a quality to the preset entry whose range holds it: 0–30, 31–50, 51–80 and 81–100. Each
// preset's quality in kPresetQuality lies in its own range, so choosing a preset maps back to the
// same entry, e.g. 1 → 50 → 1.
int presetOf(int quality) {
    if (quality <= 30) return 0;
    if (quality <= 50) return 1;
    if (quality <= 80) return 2;
    return 3;
}

// A page: its title line, then one group of settings.
QWidget* makePage(QWidget* parent, const char* name, const QString& title, const QString& group, QLayout* content) {
    // The trailing stretch keeps the heading and the group at the top however tall the stack
    // grows.
    auto* page = new QWidget(parent);
    page->setObjectName(name);
    auto* layout = new QVBoxLayout(page);
    auto* heading = new QLabel(title, page);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);
    auto* box = new QGroupBox(group, page);
    box->setLayout(content);
    layout->addWidget(box);
    layout->addStretch();
    return page;
}

// Each entry is translated when the box is filled. QT_TRANSLATE_NOOP at the call sites only marks
// the texts for extraction under the same context.
QComboBox* makeChoice(QWidget* parent, const char* name, std::initializer_list<const char*> entries) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    for (const char* entry : entries) combo->addItem(QCoreApplication::translate("glyphary", entry));
    return combo;
}

}  // namespace

TfrmPlugInOpt::TfrmPlugInOpt(QWidget* parent, Page page, int value) : QDialog(parent), page_(page) {
    setWindowTitle(QCoreApplication::translate("glyphary", "图像设置"));
    auto* layout = new QVBoxLayout(this);
    // Pages must be added in the enum's order (JPEG, PNM, TIF), because the Page value is used
    // directly as the stack index below.
    pages_ = new QStackedWidget(this);
    layout->addWidget(pages_);

    sliderQuality_ = new QSlider(Qt::Horizontal, this);
    sliderQuality_->setObjectName("sliderQuality");
    sliderQuality_->setRange(0, 100);
    sliderQuality_->setTickPosition(QSlider::TicksBelow);
    sliderQuality_->setTickInterval(10);
    sliderQuality_->setMinimumWidth(220);
    editQuality_ = new QSpinBox(this);
    editQuality_->setObjectName("editQuality");
    editQuality_->setRange(0, 100);
    combQuality_ = makeChoice(this, "combQuality",
                              {QT_TRANSLATE_NOOP("glyphary", "文件最小"), QT_TRANSLATE_NOOP("glyphary", "中等"),
                               QT_TRANSLATE_NOOP("glyphary", "高"), QT_TRANSLATE_NOOP("glyphary", "文件最大")});
    auto* quality = new QGridLayout;
    quality->addWidget(new QLabel(QCoreApplication::translate("glyphary", "小文件"), this), 0, 0);
    quality->addWidget(sliderQuality_, 0, 1, 1, 2);
    quality->addWidget(new QLabel(QCoreApplication::translate("glyphary", "大文件"), this), 0, 3);
    quality->addWidget(editQuality_, 1, 1);
    quality->addWidget(combQuality_, 1, 2);
    pages_->addWidget(makePage(pages_, "tabJpg", QStringLiteral("JPEG Export Options"),
                               QCoreApplication::translate("glyphary", "图像质量"), quality));

    combCompress_ = makeChoice(this, "combCompress",
                               {QT_TRANSLATE_NOOP("glyphary", "文本"), QT_TRANSLATE_NOOP("glyphary", "二进制")});
    auto* pnm = new QVBoxLayout;
    pnm->addWidget(combCompress_);
    pages_->addWidget(makePage(pages_, "tabPnm", QStringLiteral("PBM/PGM/PPM Export Options"),
                               QCoreApplication::translate("glyphary", "存储方式"), pnm));

    combTifComp_ = makeChoice(this, "combTifComp", {"NONE", "JPEG"});
    auto* tif = new QVBoxLayout;
    tif->addWidget(combTifComp_);
    pages_->addWidget(makePage(pages_, "tabTif", QStringLiteral("TIF Export Options"),
                               QCoreApplication::translate("glyphary", "TIF压缩方式"), tif));
    pages_->setCurrentIndex(page);
    // Only the page shown counts towards the dialog's size.
    for (int i = 0; i < pages_->count(); ++i)
        if (i != page) pages_->widget(i)->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* reset =
        buttons->addButton(QCoreApplication::translate("glyphary", "重置(&R)"), QDialogButtonBox::ResetRole);
    reset->setObjectName("btnReset");
    QPushButton* ok =
        buttons->addButton(QCoreApplication::translate("glyphary", "确认(&O)"), QDialogButtonBox::AcceptRole);
    ok->setObjectName("btnOK");
    ok->setDefault(true);
    buttons->addButton(QCoreApplication::translate("glyphary", "取消(&C)"), QDialogButtonBox::RejectRole)
        ->setObjectName("btnCancel");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(reset, &QPushButton::clicked, this, &TfrmPlugInOpt::btnResetClick);
    layout->addWidget(buttons);

    // Both controls feed SetQuality, which writes the value back into all three boxes with their
    // signals blocked, so a change here does not echo back.
    connect(sliderQuality_, &QSlider::valueChanged, this, &TfrmPlugInOpt::SetQuality);
    connect(editQuality_, qOverload<int>(&QSpinBox::valueChanged), this, &TfrmPlugInOpt::SetQuality);
    // activated fires only on a user's choice, not on SetQuality's setCurrentIndex. A typed 65
    // therefore shows preset 2 but keeps 65 instead of jumping to 80.
    connect(combQuality_, qOverload<int>(&QComboBox::activated), this, &TfrmPlugInOpt::combQualityChange);

    // The initial value is applied after the connections. Storage and compression values are
    // clamped to the two entries, e.g. 5 shows the second.
    switch (page) {
        case tabJpg: SetQuality(value); break;
        case tabPnm: combCompress_->setCurrentIndex(std::clamp(value, 0, 1)); break;
        case tabTif: combTifComp_->setCurrentIndex(std::clamp(value, 0, 1)); break;
    }
}

// Only the shown page is read. The slider stands for the JPEG quality, since all three quality
// boxes hold the same number.
int TfrmPlugInOpt::Value() const {
    switch (page_) {
        case tabJpg: return sliderQuality_->value();
        case tabPnm: return combCompress_->currentIndex();
        case tabTif: return combTifComp_->currentIndex();
    }
    return 0;
}

void TfrmPlugInOpt::SetQuality(int quality) {
    quality = std::clamp(quality, 0, 100);
    // The blockers stop the slider's and the spin box's valueChanged from re-entering this method
    // while the three are updated. They release at the end of the scope.
    const QSignalBlocker slider(sliderQuality_), edit(editQuality_), preset(combQuality_);
    sliderQuality_->setValue(quality);
    editQuality_->setValue(quality);
    combQuality_->setCurrentIndex(presetOf(quality));
}

// Any index outside the four entries, such as -1, sets 50.
void TfrmPlugInOpt::combQualityChange(int preset) {
    SetQuality(preset >= 0 && preset < 4 ? kPresetQuality[preset] : 50);
}

// Only the shown page is reset: quality 75, or the first entry of its box.
void TfrmPlugInOpt::btnResetClick() {
    switch (page_) {
        case tabJpg: SetQuality(kDefaultQuality); break;
        case tabPnm: combCompress_->setCurrentIndex(0); break;
        case tabTif: combTifComp_->setCurrentIndex(0); break;
    }
}

bool ConfigureExporter(QWidget* parent, const TIconExport& exporter, const std::string& settingsFile,
                       std::string& error) {
    error.clear();
    // With no known setting for the extension, or without kHasSettings in the flags, the result is
    // false with an empty error and no dialog.
    const TExportSetting* setting = FindExportSetting(exporter.Extension());
    if (!setting || !(exporter.Flags() & TIconExport::kHasSettings)) return false;
    const std::string& extension = exporter.Extension();
    // Any extension other than JPG and TIF gets the PNM page.
    const TfrmPlugInOpt::Page page = extension == "JPG"   ? TfrmPlugInOpt::tabJpg
                                     : extension == "TIF" ? TfrmPlugInOpt::tabTif
                                                          : TfrmPlugInOpt::tabPnm;
    // The dialog is seeded with the stored value of this exporter's setting. A cancel leaves the
    // file untouched and the error empty.
    TfrmPlugInOpt dialog(parent, page, ReadExportSetting(settingsFile, *setting));
    if (dialog.exec() != QDialog::Accepted) return false;
    return WriteExportSetting(settingsFile, *setting, dialog.Value(), error);
}

}  // namespace glyphary
