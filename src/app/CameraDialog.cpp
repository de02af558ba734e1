/*
 * A modal dialog that saves a picture of the icon grid as an image file. The constructor builds
 * the preview, format box, size boxes, target field and open-when-done box, and restores the
 * remembered format and open choice from the Camera config section. Picking a format rewrites the
 * target's extension, and Browse offers a save dialog filtered to that format. accept hands the
 * picture, size, extension and target to SaveSnapshot. The destructor writes the format and open
 * choice back, so they are kept whether the dialog was accepted or cancelled.
 */
#include "CameraDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QUrl>
#include <QVBoxLayout>

#include "OutputFormParts.h"
#include "QtBitmap.h"
#include "io/ISeeBitmap.h"
#include "library/Config.h"
#include "output/Snapshot.h"

namespace glyphary {

namespace {

// The config section the constructor reads from and the destructor writes to.
constexpr const char* kSection = "Camera";
// The preview label's fixed size; the picture is scaled to fit inside it, keeping its aspect
// ratio.
const QSize kPreview(360, 240);

// Normalises an extension for comparing and storing it: blanks are trimmed and the case lowered,
// so " PNG " becomes "png".
std::string lowerExtension(std::string_view extension) {
    return QString::fromUtf8(extension.data(), static_cast<int>(extension.size())).trimmed().toLower().toStdString();
}

}  // namespace

TfrmCamera::TfrmCamera(QWidget* parent, TConfig& config, const QString& programFolder, const QImage& snapshot,
                       const QString& libraryPath)
    : QDialog(parent), config_(config), snapshot_(snapshot) {
    setWindowTitle(QCoreApplication::translate("glyphary", "照相机"));
    auto* layout = new QVBoxLayout(this);
    auto* preview = new QGroupBox(QCoreApplication::translate("glyphary", "预览"), this);
    auto* previewLayout = new QVBoxLayout(preview);
    imgPreview_ = new QLabel(preview);
    imgPreview_->setObjectName("imgPreview");
    imgPreview_->setFixedSize(kPreview);
    imgPreview_->setAlignment(Qt::AlignCenter);
    if (!snapshot_.isNull()) {
        QPixmap picture = QPixmap::fromImage(snapshot_);
        // A ratio of 1 makes the pixmap count in plain pixels, so the scaling to kPreview works on
        // the picture's real pixel size.
        picture.setDevicePixelRatio(1);
        imgPreview_->setPixmap(picture.scaled(kPreview, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    previewLayout->addWidget(imgPreview_, 0, Qt::AlignCenter);
    layout->addWidget(preview);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QCoreApplication::translate("glyphary", "图像格式"), this), 0, 0);
    formats_ = WritableImageFormats();
    combFormat_ = FormatBox(this, formats_);
    grid->addWidget(combFormat_, 0, 1, 1, 4);
    grid->addWidget(new QLabel(QCoreApplication::translate("glyphary", "图像大小"), this), 1, 0);
    // Both boxes start at the snapshot's own size, limited to kSnapshotMinSide..kSnapshotMaxSide.
    editWidth_ = NumberBox(this, "editWidth", kSnapshotMinSide, kSnapshotMaxSide, snapshot_.width());
    editHeight_ = NumberBox(this, "editHeight", kSnapshotMinSide, kSnapshotMaxSide, snapshot_.height());
    grid->addWidget(editWidth_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("X"), this), 1, 2, Qt::AlignCenter);
    grid->addWidget(editHeight_, 1, 3);
    grid->addWidget(new QLabel(QCoreApplication::translate("glyphary", "输出文件"), this), 2, 0);
    editTarget_ = new QLineEdit(this);
    editTarget_->setObjectName("editTarget");
    editTarget_->setMinimumWidth(fontMetrics().averageCharWidth() * 40);
    btnBrow_ = new QPushButton(QCoreApplication::translate("glyphary", "浏览(&B)"), this);
    btnBrow_->setObjectName("btnBrow");
    grid->addWidget(editTarget_, 2, 1, 1, 3);
    grid->addWidget(btnBrow_, 2, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);
    ckOpen_ = new QCheckBox(QCoreApplication::translate("glyphary", "完成后打开图片文件"), this);
    ckOpen_->setObjectName("ckOpen");
    ckOpen_->setChecked(config_.ReadBool(kSection, "Openwhendone"));
    layout->addWidget(ckOpen_);

    atOK_ = AddConfirmButtons(this);

    // The remembered format stays the chosen one until the user picks an entry, even when the
    // codecs no longer write it: saving then says so.
    extension_ = lowerExtension(config_.ReadString(kSection, "Format"));
    description_ = QCoreApplication::translate("glyphary", "%1 文件").arg(QString::fromStdString(extension_));
    // A negative index means the remembered extension is not among the writable formats. The box
    // then shows its first entry, while extension_ and the fallback description keep the
    // remembered format.
    const int remembered = IndexOfExtension(formats_, extension_);
    if (remembered >= 0) description_ = formats_[static_cast<std::size_t>(remembered)]->Description;
    combFormat_->setCurrentIndex(std::max(0, remembered));
    // The first target is derived from the program folder and the library's path, with the chosen
    // extension.
    editTarget_->setText(
        QString::fromStdString(SnapshotTarget(programFolder.toStdString(), libraryPath.toStdString(), extension_)));

    // activated fires only on the user's pick, not on setCurrentIndex. The constructor's selection
    // above therefore leaves the remembered format in place.
    connect(combFormat_, &QComboBox::activated, this, &TfrmCamera::ChooseFormat);
    // Any index change, by code or by the user, re-checks whether OK may be pressed.
    connect(combFormat_, &QComboBox::currentIndexChanged, this, &TfrmCamera::UpdateOK);
    connect(editTarget_, &QLineEdit::textChanged, this, &TfrmCamera::UpdateOK);
    connect(btnBrow_, &QPushButton::clicked, this, &TfrmCamera::Browse);
    // Sets the OK button's first state, since no signal has fired yet.
    UpdateOK();
}

TfrmCamera::~TfrmCamera() {
    // Runs on cancel as well as on a successful save.
    config_.WriteString(kSection, "Format", extension_);
    config_.WriteBool(kSection, "Openwhendone", ckOpen_->isChecked());
}

QString TfrmCamera::Target() const { return editTarget_->text(); }

void TfrmCamera::ChooseFormat(int index) {
    // Indexes outside the format list are ignored and leave the current choice as it is.
    if (index < 0 || index >= static_cast<int>(formats_.size())) return;
    combFormat_->setCurrentIndex(index);
    const TISeeImageIO& format = *formats_[static_cast<std::size_t>(index)];
    extension_ = lowerExtension(format.Extension);
    description_ = format.Description;
    const QString target = editTarget_->text();
    // A blank target stays blank. Otherwise only its extension is replaced: with the format
    // switched to jpg, "a/lib.png" becomes "a/lib.jpg" as WithExtension forms it.
    if (!target.trimmed().isEmpty())
        editTarget_->setText(QString::fromStdString(WithExtension(target.toStdString(), extension_)));
}

void TfrmCamera::Browse() {
    QFileDialog dialog(this, QCoreApplication::translate("glyphary", "保存图片文件"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Passing false keeps overwrite confirmation on, so choosing an existing file asks first.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    const QString extension = QString::fromStdString(extension_);
    // Added to a typed name that has no suffix of its own.
    dialog.setDefaultSuffix(extension);
    // File names on Linux keep their case: both spellings of the extension are offered.
    dialog.setNameFilter(QStringLiteral("%1 (*.%2 *.%3)").arg(description_, extension.toLower(), extension.toUpper()));
    const QString target = editTarget_->text().trimmed();
    if (!target.isEmpty()) dialog.selectFile(target);
    // Only the first selected file is taken; a cancelled dialog leaves the target unchanged.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        editTarget_->setText(dialog.selectedFiles().constFirst());
}

void TfrmCamera::UpdateOK() {
    // OK is allowed only while a format entry is current and the target holds more than blanks.
    atOK_->setEnabled(combFormat_->currentIndex() >= 0 && !editTarget_->text().trimmed().isEmpty());
}

void TfrmCamera::accept() {
    const QString target = editTarget_->text().trimmed();
    // Repeats UpdateOK's rule, because accept can also be reached without the button.
    if (combFormat_->currentIndex() < 0 || target.isEmpty()) return;
    std::string error;
    // The picture is passed with the sizes in the boxes and extension_, which may be a remembered
    // format that the box does not list.
    if (!SaveSnapshot(BitmapFromQImage(snapshot_), editWidth_->value(), editHeight_->value(), extension_,
                      target.toStdString(), error)) {
        // On failure the message is shown and the dialog stays open, so the user can change the
        // target or format.
        QMessageBox::warning(this, windowTitle(), QString::fromStdString(error));
        return;
    }
    // The file is opened only after a successful save, and only when the box is checked.
    if (ckOpen_->isChecked()) QDesktopServices::openUrl(QUrl::fromLocalFile(target));
    QDialog::accept();
}

void ShowCamera(QWidget* parent, TConfig& config, const QString& programFolder, const QImage& snapshot,
                const QString& libraryPath) {
    // The dialog lives on the stack, so its destructor stores the settings as soon as exec
    // returns.
    TfrmCamera dialog(parent, config, programFolder, snapshot, libraryPath);
    dialog.exec();
}

}  // namespace glyphary
