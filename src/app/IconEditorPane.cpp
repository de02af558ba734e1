/*
 * Builds a pane that lists the images of one borrowed TKvIcon in a combo box, shows the chosen one
 * 1:1 on a teal panel and acts on it. Each list item holds its image index as data, CurrentImage
 * reads it back, and every operation starts from it and returns when it is -1. After a change the
 * pane rebuilds itself through SetIcon or ShowPreview, which both end in UpdateStates, and then
 * tells its owner through the changed or repaint callback. Saving puts the image into a one-icon
 * list and hands it to the exporter TIconIO finds for the chosen extension.
 */
#include "IconEditorPane.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "ConvertFormatDialog.h"
#include "QtBitmap.h"
#include "core/Gbk.h"
#include "core/IconFormatNames.h"
#include "core/IconList.h"
#include "core/PixelEngine.h"
#include "io/IconIO.h"

namespace glyphary {

namespace {

QString kProduct() { return QCoreApplication::translate("glyphary", "晶墨 4.0"); }
// The colour of the preview area, around and under the image.
const QColor kTeal(0, 128, 128);

struct SaveKind {
    const char* name;
    const char* caption;
    const char* hint;
    const char* filter;
    const char* extension;
};
// By tag: 1 ICO, 2 BMP, 3 JPG, 4 PNG.
const SaveKind kSaveKinds[] = {
    {"atTool_SaveICO", QT_TRANSLATE_NOOP("glyphary", "保存为ICO文件(&I)"),
     QT_TRANSLATE_NOOP("glyphary", "将当前选择的图标保存为ICO文件"), QT_TRANSLATE_NOOP("glyphary", "图标 (*.ico)"),
     "ico"},
    {"atTool_SaveBMP", QT_TRANSLATE_NOOP("glyphary", "保存为BMP文件(&B)..."),
     QT_TRANSLATE_NOOP("glyphary", "将当前选择的图标保存为BMP文件"),
     QT_TRANSLATE_NOOP("glyphary", "Windows位图 (*.bmp)"), "bmp"},
    {"atTool_SaveJPG", QT_TRANSLATE_NOOP("glyphary", "保存为JPG文件(&J)"),
     QT_TRANSLATE_NOOP("glyphary", "将当前选择的图标保存为JPG文件"), QT_TRANSLATE_NOOP("glyphary", "JPEG文件 (*.jpg)"),
     "jpg"},
    {"atTool_SavePNG", QT_TRANSLATE_NOOP("glyphary", "保存为PNG文件(&P)"),
     QT_TRANSLATE_NOOP("glyphary", "将当前选择的图标保存为PNG文件"), QT_TRANSLATE_NOOP("glyphary", "PNG文件 (*.png)"),
     "png"},
};

// Tags 2 to 4 map to entries 1 to 3; any other tag, 1 but also 0 or 5, falls back to the ICO
// entry.
const SaveKind& saveKind(int tag) { return kSaveKinds[tag >= 2 && tag <= 4 ? tag - 1 : 0]; }

// An auto-raise tool button whose tooltip and status text are the same hint.
QToolButton* toolButton(QWidget* parent, const char* name, const QString& text, const QString& hint) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(hint);
    button->setStatusTip(hint);
    button->setAutoRaise(true);
    return button;
}

}  // namespace

TfrmIconProp::TfrmIconProp(TIconIO& io, QWidget* parent) : QWidget(parent), io_(io) {
    setWindowTitle(QCoreApplication::translate("glyphary", "图标属性"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);

    auto* paneDelete = new QWidget(this);
    paneDelete->setObjectName("paneDelete");
    auto* top = new QHBoxLayout(paneDelete);
    top->setContentsMargins(0, 0, 3, 0);
    combFormats_ = new QComboBox(paneDelete);
    combFormats_->setObjectName("combFormats");
    combFormats_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combFormats_->setMinimumContentsLength(8);
    combFormats_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    top->addWidget(combFormats_);
    layout->addWidget(paneDelete);

    atDeleteFormat_ = new QAction(QCoreApplication::translate("glyphary", "删除"), this);
    atDeleteFormat_->setObjectName("atDeleteFormat");
    atDeleteFormat_->setToolTip(QCoreApplication::translate("glyphary", "删除图像页"));
    atDeleteFormat_->setStatusTip(QCoreApplication::translate("glyphary", "删除图像页"));
    connect(atDeleteFormat_, &QAction::triggered, this, &TfrmIconProp::DeleteFormat);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(1);
    // No text of its own: the default action set next gives the button its caption, tips and
    // enabled state.
    sbtnDelete_ = toolButton(this, "sbtnDelete", QString(), QString());
    sbtnDelete_->setDefaultAction(atDeleteFormat_);
    sbtnTransparent_ = toolButton(this, "sbtnTransparent", QCoreApplication::translate("glyphary", "透明"),
                                  QCoreApplication::translate("glyphary", "使图标变为透明"));
    sbtnConvert_ = toolButton(this, "sbtnConvert", QCoreApplication::translate("glyphary", "转换"),
                              QCoreApplication::translate("glyphary", "创建新的图标格式"));
    sbtnSaveas_ = toolButton(this, "sbtnSaveas", QCoreApplication::translate("glyphary", "保存"),
                             QCoreApplication::translate("glyphary", "保存当前图像页为文件"));
    pmSaveas_ = new QMenu(this);
    pmSaveas_->setObjectName("pmSaveas");
    for (int tag = 1; tag <= 4; ++tag) {
        const SaveKind& kind = saveKind(tag);
        QAction* entry = pmSaveas_->addAction(QCoreApplication::translate("glyphary", kind.caption));
        entry->setObjectName(kind.name);
        entry->setData(tag);
        entry->setStatusTip(QCoreApplication::translate("glyphary", kind.hint));
        entry->setToolTip(entry->statusTip());
        // Each entry saves with its own tag, so the four formats share one slot.
        connect(entry, &QAction::triggered, this, [this, tag] { SaveImageAs(tag); });
    }
    // The menu opens just below the button.
    sbtnSaveas_->setMenu(pmSaveas_);
    // InstantPopup makes a click open the menu; the button itself triggers nothing.
    sbtnSaveas_->setPopupMode(QToolButton::InstantPopup);
    for (QToolButton* b : {sbtnDelete_, sbtnTransparent_, sbtnConvert_, sbtnSaveas_}) buttons->addWidget(b);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(sbtnTransparent_, &QToolButton::clicked, this, &TfrmIconProp::MakeTransparent);
    connect(sbtnConvert_, &QToolButton::clicked, this, &TfrmIconProp::ConvertFormat);

    panel1_ = new QFrame(this);
    panel1_->setObjectName("Panel1");
    panel1_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel1_->setAutoFillBackground(true);
    QPalette palette = panel1_->palette();
    palette.setColor(QPalette::Window, kTeal);
    panel1_->setPalette(palette);
    panel1_->setMinimumSize(40, 40);
    // Watched for resizes, so the preview stays centred.
    panel1_->installEventFilter(this);
    layout->addWidget(panel1_, 1);
    imgFormat_ = new QLabel(panel1_);
    imgFormat_->setObjectName("imgFormat");
    imgFormat_->setCursor(Qt::CrossCursor);
    // Zero-sized until a decodable image is chosen, so nothing shows or takes clicks.
    imgFormat_->resize(0, 0);
    // Watched for button releases, which pick the colour to make transparent.
    imgFormat_->installEventFilter(this);

    // Connected only once the preview and the buttons exist, since ShowPreview reaches both.
    connect(combFormats_, &QComboBox::currentIndexChanged, this, &TfrmIconProp::ShowPreview);
    // With no icon yet, this starts every operation disabled.
    UpdateStates();
}

void TfrmIconProp::SetIcon(TKvIcon* icon) {
    icon_ = icon;
    {
        // Clearing and refilling would fire currentIndexChanged at each step; blocked, the preview
        // is rebuilt once below.
        const QSignalBlocker quiet(combFormats_);
        combFormats_->clear();
        if (icon_) {
            // At most kMaxListed images; each item keeps its image index as data.
            for (int i = 0; i < icon_->ImageCount() && i < kMaxListed; ++i)
                combFormats_->addItem(QString::fromStdString(FormatCaption(icon_->Format(i))), i);
            // An icon with no images leaves the list at index -1.
            combFormats_->setCurrentIndex(combFormats_->count() ? 0 : -1);
        }
    }
    ShowPreview();
}

// Compares pointers, then the listed count, then each caption in turn: after an image is deleted
// elsewhere the count differs, after a conversion the captions may; two nulls count as shown.
bool TfrmIconProp::Shows(const TKvIcon* icon) const {
    if (icon != icon_) return false;
    if (!icon) return true;
    const int listed = std::min(icon->ImageCount(), kMaxListed);
    if (combFormats_->count() != listed) return false;
    for (int i = 0; i < listed; ++i)
        if (combFormats_->itemText(i) != QString::fromStdString(FormatCaption(icon->Format(i)))) return false;
    return true;
}

int TfrmIconProp::CurrentImage() const {
    if (!icon_ || combFormats_->currentIndex() < 0) return -1;
    const int image = combFormats_->currentData().toInt();
    // An index past the icon's images, left by a list older than the icon, counts as no image.
    return image < icon_->ImageCount() ? image : -1;
}

void TfrmIconProp::ShowPreview() {
    const int image = CurrentImage();
    RgbaImage pixels;
    // No image, a failed decode or an empty result all clear the preview to zero size.
    if (image < 0 || !kvicon::DecodeIconImage(icon_->ImageData(image), pixels) || pixels.empty()) {
        imgFormat_->clear();
        imgFormat_->resize(0, 0);
        UpdateStates();
        return;
    }
    // Drawn 1:1 over the colour of the area, so that a pixel of the preview is a pixel of the image.
    QImage canvas(pixels.width, pixels.height, QImage::Format_ARGB32_Premultiplied);
    // The panel colour under the image makes transparent pixels show as the teal area itself.
    canvas.fill(panel1_->palette().color(QPalette::Window));
    {
        QPainter painter(&canvas);
        painter.drawImage(0, 0, ToQImage(pixels));
    }
    imgFormat_->setPixmap(QPixmap::fromImage(canvas));
    imgFormat_->resize(pixels.width, pixels.height);
    PlacePreview();
    UpdateStates();
}

void TfrmIconProp::PlacePreview() {
    // Centres the preview: a panel 100 wide and an image 32 wide give x = 34; an image larger than
    // the panel gets a negative offset and is cut on both sides.
    imgFormat_->move((panel1_->width() - imgFormat_->width()) / 2, (panel1_->height() - imgFormat_->height()) / 2);
}

void TfrmIconProp::UpdateStates() {
    const bool images = icon_ && icon_->ImageCount() > 0;
    // Deleting needs two or more images, so an icon is never left with none.
    atDeleteFormat_->setEnabled(icon_ && icon_->ImageCount() > 1);
    sbtnTransparent_->setEnabled(images);
    sbtnConvert_->setEnabled(images);
    sbtnSaveas_->setEnabled(images);
    for (QAction* entry : pmSaveas_->actions()) entry->setEnabled(images);
}

bool TfrmIconProp::eventFilter(QObject* watched, QEvent* event) {
    if (watched == panel1_ && event->type() == QEvent::Resize) {
        PlacePreview();
    } else if (watched == imgFormat_ && event->type() == QEvent::MouseButtonRelease) {
        // Any button; a release outside the image names no pixel of it.
        const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
        // Positions are in preview pixels, which are image pixels because the preview is drawn
        // 1:1.
        if (imgFormat_->rect().contains(p)) MakeTransparentAt(p.x(), p.y());
    }
    // Nothing is consumed here; the base class decides.
    return QWidget::eventFilter(watched, event);
}

void TfrmIconProp::DeleteFormat() {
    const int image = CurrentImage();
    // The same rule as the action's enabled state, checked again because the method is public and
    // can be called directly.
    if (image < 0 || icon_->ImageCount() <= 1) return;
    // Only Yes goes on; No, Cancel or closing the box leaves the icon untouched.
    if (QMessageBox::question(this, kProduct(), QCoreApplication::translate("glyphary", "您确认删除当前的图标格式吗?"),
                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel) != QMessageBox::Yes)
        return;
    icon_->DeleteImage(image);
    // Rebuilds the list, whose indices have shifted, and selects the first image.
    SetIcon(icon_);
    if (onIconChanged_) onIconChanged_(this);
}

// Uses the colour of the top-left pixel.
void TfrmIconProp::MakeTransparent() { MakeTransparentAt(0, 0); }

void TfrmIconProp::MakeTransparentAt(int x, int y) {
    const int image = CurrentImage();
    if (image < 0) return;
    icon_->SetTransparentPoint(image, x, y);
    ShowPreview();
    // The pane redraws from the changed icon, then the owner repaints its other views of it.
    RepaintIcon();
}

void TfrmIconProp::RepaintIcon() {
    if (onIconRepaint_) onIconRepaint_(this);
}

void TfrmIconProp::ConvertFormat() {
    const int image = CurrentImage();
    if (image < 0) return;
    const ImageFormat format = icon_->Format(image);
    // The values passed to AskConvertFormat, and then to AddFormat, start as the current image's
    // size and depth.
    int width = format.width, height = format.height, bitCount = format.bitCount;
    if (!AskConvertFormat(this, icon_, width, height, bitCount)) return;
    // Converted from the icon image itself, so the new image keeps its transparency.
    if (icon_->AddFormat(image, width, height, bitCount))
        SetIcon(icon_);
    else
        QMessageBox::warning(this, kProduct(), QString::fromStdString(icon_->LastError()));
    // Runs whenever the dialog was accepted, whether AddFormat succeeded or not.
    if (onIconChanged_) onIconChanged_(this);
}

void TfrmIconProp::SaveImageAs(int tag) {
    if (CurrentImage() < 0) return;
    const SaveKind& kind = saveKind(tag);
    QFileDialog dlgSave(this, QCoreApplication::translate("glyphary", "保存图像页为文件"), QString(),
                        QCoreApplication::translate("glyphary", kind.filter));
    dlgSave.setObjectName("dlgSave");
    dlgSave.setAcceptMode(QFileDialog::AcceptSave);  // asks before replacing a file
    dlgSave.setDefaultSuffix(kind.extension);
    // A cancelled dialog, or one returning no file, saves nothing.
    if (dlgSave.exec() != QDialog::Accepted || dlgSave.selectedFiles().isEmpty()) return;
    SaveImageTo(tag, dlgSave.selectedFiles().first());
}

bool TfrmIconProp::SaveImageTo(int tag, const QString& fileName) {
    const int image = CurrentImage();
    if (image < 0) return false;
    const SaveKind& kind = saveKind(tag);
    // A copy of the current image alone, named after the chosen file.
    auto single = std::make_unique<TKvIcon>();
    // A failure here is shown with the new icon's own error text.
    if (!single->AddImage(icon_->ImageData(image))) {
        QMessageBox::warning(this, kProduct(), QString::fromStdString(single->LastError()));
        return false;
    }
    const QFileInfo chosen(fileName);
    // The base name keeps inner dots, so "a.b.ico" gives "a.b"; it is stored converted from UTF-8
    // to GBK.
    single->SetName(utf8ToGbk(chosen.completeBaseName().toStdString()));
    TKvIconList list;
    list.Add(std::move(single));
    // The extension of the chosen kind, such as "png" for tag 4, picks the exporter; when none is
    // found this fails without a message.
    TIconExport* exporter = io_.FindExporter(kind.extension);
    if (!exporter) return false;
    // The dialog has already confirmed replacing, so an old file is removed first.
    if (chosen.exists()) QFile::remove(chosen.absoluteFilePath());
    int exported = 0;
    // Exports icon 0, the only one in the list, into the chosen file's folder.
    if (!exporter->Export(list, {0}, false, 0, 0, chosen.absolutePath().toStdString(), "Page", exported)) {
        QMessageBox::warning(this, kProduct(), QString::fromStdString(exporter->LastError()));
        return false;
    }
    return true;
}

}  // namespace glyphary
