/*
 * Lets the user filter, prune and turn into icons a list of pictures that the caller owns, shown
 * through a thumbnail view. The two combo boxes re-filter the list through `ApplyFilter` and clear
 * the selection. Delete removes the selected pictures and then re-applies the current filter.
 * Extract calls `MakeIcons` into the target library and always ends the dialog with OK. The view
 * gives up the list when the dialog is destroyed, and the `ShowWebImages` wrappers run the dialog
 * modally, hand back the close-after box and, in the settings variant, keep it in the config.
 */
#include "WebImagesDialog.h"

#include <algorithm>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "ImageFileListView.h"
#include "core/IconList.h"
#include "library/Config.h"

namespace glyphary {

namespace {

// This is the settings section that holds the close-after-extract box.
const char* const kSection = "ImportWeb";

}  // namespace

TfrmImpWebPage::TfrmImpWebPage(QWidget* parent, TKvImageFileList& files, TKvIconList& target, bool closeAfter)
    : QDialog(parent),
      files_(files),
      target_(target),
      view_(new TKvImageListView(this)),
      combType_(new QComboBox(this)),
      combSize_(new QComboBox(this)),
      ckClose_(new QCheckBox(QCoreApplication::translate("glyphary", "关闭 [从WEB页提取图标] 窗口"), this)),
      atDelete_(new QAction(QCoreApplication::translate("glyphary", "删除(&D)"), this)),
      atSelectAll_(new QAction(QCoreApplication::translate("glyphary", "全选(&A)"), this)),
      atExtract_(new QAction(QCoreApplication::translate("glyphary", "生成图标(&E)"), this)),
      btnExtract_(new QPushButton(QCoreApplication::translate("glyphary", "生成图标(&E)"), this)) {
    setWindowTitle(QCoreApplication::translate("glyphary", "生成图标"));
    resize(640, 480);

    // The entry order matters. Index 0 means no filter, the text of any later type entry is used
    // as the format name, and the size index picks from `kImageSizeClasses`. For example, PNG with
    // the third size entry gives type 4, size 2, format "PNG", and the bounds of
    // `kImageSizeClasses[2]`.
    combType_->addItems({QCoreApplication::translate("glyphary", "所有格式"), QStringLiteral("JPG"),
                         QStringLiteral("GIF"), QStringLiteral("BMP"), QStringLiteral("PNG")});
    combSize_->addItems({QCoreApplication::translate("glyphary", "所有尺寸"),
                         QCoreApplication::translate("glyphary", "小"), QCoreApplication::translate("glyphary", "中"),
                         QCoreApplication::translate("glyphary", "大")});
    ckClose_->setChecked(closeAfter);

    atDelete_->setShortcut(QKeySequence::Delete);
    atSelectAll_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    // With `WidgetWithChildrenShortcut`, Delete, Ctrl+A and the extract action fire whenever focus
    // is anywhere inside the dialog.
    for (QAction* action : {atDelete_, atSelectAll_, atExtract_}) {
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
    }
    connect(atDelete_, &QAction::triggered, this, &TfrmImpWebPage::atDeleteExecute);
    connect(atSelectAll_, &QAction::triggered, this, &TfrmImpWebPage::atSelectAllExecute);
    connect(atExtract_, &QAction::triggered, this, &TfrmImpWebPage::atExtractExecute);

    auto* filters = new QHBoxLayout;
    auto* typeLabel = new QLabel(QCoreApplication::translate("glyphary", "图像格式"), this);
    typeLabel->setBuddy(combType_);
    auto* sizeLabel = new QLabel(QCoreApplication::translate("glyphary", "图像大小"), this);
    sizeLabel->setBuddy(combSize_);
    auto* btnDelete = new QPushButton(atDelete_->text(), this);
    auto* btnSelectAll = new QPushButton(atSelectAll_->text(), this);
    connect(btnDelete, &QPushButton::clicked, atDelete_, &QAction::trigger);
    connect(btnSelectAll, &QPushButton::clicked, atSelectAll_, &QAction::trigger);
    // The buttons copy their action's enabled state, so `updateActions` only has to manage the
    // actions.
    connect(atDelete_, &QAction::changed, btnDelete,
            [this, btnDelete] { btnDelete->setEnabled(atDelete_->isEnabled()); });
    filters->addWidget(typeLabel);
    filters->addWidget(combType_);
    filters->addSpacing(12);
    filters->addWidget(sizeLabel);
    filters->addWidget(combSize_);
    filters->addStretch();
    filters->addWidget(btnSelectAll);
    filters->addWidget(btnDelete);

    auto* paneIcons = new QVBoxLayout;
    paneIcons->addWidget(view_);

    auto* buttons = new QHBoxLayout;
    auto* btnCancel = new QPushButton(QCoreApplication::translate("glyphary", "取消(&C)"), this);
    // Extract is the default button, so Enter creates the icons, and Cancel never becomes the
    // default.
    btnExtract_->setDefault(true);
    btnExtract_->setAutoDefault(true);
    btnCancel->setAutoDefault(false);
    connect(btnExtract_, &QPushButton::clicked, atExtract_, &QAction::trigger);
    connect(atExtract_, &QAction::changed, btnExtract_, [this] { btnExtract_->setEnabled(atExtract_->isEnabled()); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(ckClose_);
    buttons->addStretch();
    buttons->addWidget(btnExtract_);
    buttons->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addLayout(paneIcons, 1);
    layout->addLayout(buttons);

    // Every picture is shown at first, as the two boxes' first entries say.
    files_.ApplyFilter(false, std::string(), 0, 0);
    view_->SetBackColor(clGray);
    view_->SetIsAnimate(true);
    view_->SetSource(&files_);
    // Whenever the selection changes, the enable state of Delete is checked again.
    connect(view_, &TKvImageListView2::SelectedChange, this, &TfrmImpWebPage::updateActions);
    // Both boxes feed one handler, which reads both boxes every time.
    connect(combType_, &QComboBox::activated, this, &TfrmImpWebPage::combTypeSelect);
    connect(combSize_, &QComboBox::activated, this, &TfrmImpWebPage::combTypeSelect);
    updateActions();
    view_->setFocus();
}

TfrmImpWebPage::~TfrmImpWebPage() {
    // The list outlives the dialog: the view lets go of it first.
    view_->SetIsAnimate(false);
    view_->SetSource(nullptr);
}

bool TfrmImpWebPage::CloseAfter() const { return ckClose_->isChecked(); }

void TfrmImpWebPage::updateActions() {
    // Delete needs at least one selected picture, and extract needs the list to be non-empty.
    atDelete_->setEnabled(files_.SelectedCount() > 0);
    atExtract_->setEnabled(files_.Count() > 0);
}

void TfrmImpWebPage::combTypeSelect() {
    // When a box has no current entry, `currentIndex` is -1. Clamping the size keeps it from
    // indexing `kImageSizeClasses[-1]`, and a type of -1 or 0 means any format.
    const int type = combType_->currentIndex(), size = std::max(0, combSize_->currentIndex());
    const std::string format = type <= 0 ? std::string() : combType_->currentText().trimmed().toStdString();
    const TKvSizeClass& sizeClass = kImageSizeClasses[size];
    // The filter is switched on only when either box is past its "all" entry. The selection is
    // then cleared, and the view is laid out again and scrolled back to the first picture.
    files_.ApplyFilter(type > 0 || size > 0, format, sizeClass.minimum, sizeClass.maximum);
    files_.DeselectAll();
    view_->RefreshLayout();
    view_->ScrollTo(0);
    updateActions();
}

void TfrmImpWebPage::atDeleteExecute() {
    if (files_.SelectedCount() == 0) return;
    // `i` advances only past pictures that are kept, because a removal shifts the next picture
    // into place `i`.
    for (int i = 0; i < files_.Count();) {
        if (files_.Items(i).Selected)
            files_.Remove(files_.Items(i).FileName);  // the next picture moves into place i
        else
            ++i;
    }
    // This re-applies the current box settings to the shortened list and refreshes the view and
    // actions.
    combTypeSelect();
}

void TfrmImpWebPage::atSelectAllExecute() {
    files_.SelectAll();
    view_->RefreshLayout();
    updateActions();
}

void TfrmImpWebPage::atExtractExecute() {
    // Both failure cases only warn: an empty list and a list that yields no icons.
    if (files_.Count() == 0) {
        QMessageBox::warning(this, windowTitle(), QCoreApplication::translate("glyphary", "没有图像"));
    } else if (files_.MakeIcons(target_) == 0) {
        QMessageBox::warning(this, windowTitle(), QCoreApplication::translate("glyphary", "没有发现任何图标"));
    }
    // Icons made before a failure stay in the library: the dialog ends with OK in every case.
    accept();
}

// Every way of closing goes through here, including OK, Cancel and Escape, so animation stops
// before the dialog goes away.
void TfrmImpWebPage::done(int result) {
    view_->SetIsAnimate(false);
    QDialog::done(result);
}

// `closeAfter` is written back even when the dialog is cancelled.
bool ShowWebImages(QWidget* parent, TKvImageFileList& files, TKvIconList& target, bool& closeAfter) {
    TfrmImpWebPage dialog(parent, files, target, closeAfter);
    const bool ok = dialog.exec() == QDialog::Accepted;
    closeAfter = dialog.CloseAfter();
    return ok;
}

// `Import/KeepLargePictures` chooses the picture side limit for the list before the dialog opens.
bool ShowWebImages(QWidget* parent, TConfig& config, TKvImageFileList& files, TKvIconList& target, bool& closeAfter) {
    closeAfter = config.ReadBool(kSection, "CloseAfterExtract");
    files.SetPictureSideLimit(config.ReadBool("Import", "KeepLargePictures") ? TKvIcon::kLargePictureSide
                                                                             : TKvIcon::kPictureSide);
    const bool ok = ShowWebImages(parent, files, target, closeAfter);
    config.WriteBool(kSection, "CloseAfterExtract", closeAfter);
    return ok;
}

}  // namespace glyphary
