/*
 * Collects the settings of an HTML gallery and runs its generation: image format, image size,
 * title, columns and rows, output folder, and which icons to include. The constructor fills the
 * controls from the configuration's "HTMLGen" section and the folder history, and the destructor
 * writes them back whether or not the dialog was accepted. accept checks the settings with
 * CheckGallerySettings, runs TfrmGenerating modally over the chosen icons, and can open the first
 * page in a browser. OK is enabled only while a format is chosen and the folder text is not blank.
 */
#include "HtmlGeneratorDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QUrl>
#include <QVBoxLayout>

#include "DirectoryDialog.h"
#include "GeneratingDialog.h"
#include "OutputFormParts.h"
#include "io/ISeeBitmap.h"
#include "library/Config.h"
#include "library/IconDocument.h"
#include "output/Snapshot.h"

namespace glyphary {

namespace {

constexpr const char* kSection = "HTMLGen";
constexpr const char* kHistory = "FolderHist";

}  // namespace

TfrmHTML::TfrmHTML(QWidget* parent, TConfig& config, const QString& programFolder, const TGyIconList2& document,
                   const QString& libraryPath)
    : QDialog(parent), config_(config), document_(document), libraryPath_(libraryPath) {
    setWindowTitle(QCoreApplication::translate("glyphary", "HTML文件生成器"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    int row = 0;
    // Each label goes in column 0 of the current row, and the caller advances row once the row's
    // fields are placed.
    auto label = [this, grid, &row](const QString& text) { grid->addWidget(new QLabel(text, this), row, 0); };

    label(QCoreApplication::translate("glyphary", "图像格式:"));
    formats_ = WritableImageFormats();
    combFormat_ = FormatBox(this, formats_);
    // The format box spans columns 1 to 4, the same width as the title row and the folder row with
    // its button.
    grid->addWidget(combFormat_, row++, 1, 1, 4);

    label(QCoreApplication::translate("glyphary", "图像大小:"));
    // The size boxes accept 16 to 128 and start from the stored values.
    editWidth_ = NumberBox(this, "editWidth", 16, 128, config_.ReadInteger(kSection, "PixelWidth"));
    editHeight_ = NumberBox(this, "editHeight", 16, 128, config_.ReadInteger(kSection, "PixelHeight"));
    grid->addWidget(editWidth_, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("X"), this), row, 2, Qt::AlignCenter);
    grid->addWidget(editHeight_, row++, 3);

    label(QCoreApplication::translate("glyphary", "页面标题:"));
    // The default title is the library file's name without its last extension; for example,
    // "icons.v2.lib" gives "icons.v2".
    editTitle_ = new QLineEdit(QFileInfo(libraryPath).completeBaseName(), this);
    editTitle_->setObjectName("editTitle");
    grid->addWidget(editTitle_, row++, 1, 1, 4);

    label(QCoreApplication::translate("glyphary", "每页列数:"));
    // Columns and rows per page accept 1 to 32.
    editCol_ = NumberBox(this, "editCol", 1, 32, config_.ReadInteger(kSection, "Cols"));
    editRow_ = NumberBox(this, "editRow", 1, 32, config_.ReadInteger(kSection, "Rows"));
    grid->addWidget(editCol_, row, 1);
    grid->addWidget(new QLabel(QCoreApplication::translate("glyphary", "行数:"), this), row, 2, Qt::AlignRight);
    grid->addWidget(editRow_, row++, 3);

    label(QCoreApplication::translate("glyphary", "输出目录:"));
    combFolder_ = new QComboBox(this);
    combFolder_->setObjectName("combFolder");
    combFolder_->setEditable(true);
    combFolder_->setInsertPolicy(QComboBox::NoInsert);  // typed folders stay out of the history
    combFolder_->setMinimumContentsLength(30);
    combFolder_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    btnBrow_ = new QPushButton(QCoreApplication::translate("glyphary", "浏览(&B)"), this);
    btnBrow_->setObjectName("btnBrow");
    grid->addWidget(combFolder_, row, 1, 1, 3);
    grid->addWidget(btnBrow_, row++, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);

    ckView_ = new QCheckBox(QCoreApplication::translate("glyphary", "完成后运行浏览器查看(&L)"), this);
    ckView_->setObjectName("ckView");
    ckView_->setChecked(config_.ReadBool(kSection, "Viewwhendone"));
    layout->addWidget(ckView_);

    auto* groupbRanges = new QGroupBox(QCoreApplication::translate("glyphary", "图标范围"), this);
    groupbRanges->setObjectName("groupbRanges");
    auto* ranges = new QHBoxLayout(groupbRanges);
    const int count = document_.GetCount(), selected = document_.GetSelectedCount();
    rbtnAll_ = new QRadioButton(QCoreApplication::translate("glyphary", "所有 (%1)").arg(count), groupbRanges);
    rbtnSelect_ = new QRadioButton(QCoreApplication::translate("glyphary", "被选中 (%1)").arg(selected), groupbRanges);
    rbtnUnselect_ =
        new QRadioButton(QCoreApplication::translate("glyphary", "未选中 (%1)").arg(count - selected), groupbRanges);
    rbtnAll_->setObjectName("rbtnAll");
    rbtnSelect_->setObjectName("rbtnSelect");
    rbtnUnselect_->setObjectName("rbtnUnselect");
    for (QRadioButton* r : {rbtnAll_, rbtnSelect_, rbtnUnselect_}) ranges->addWidget(r);
    rbtnAll_->setEnabled(count > 0);
    rbtnSelect_->setEnabled(selected > 0);
    // "Unselected" is offered only when some but not all icons are selected; with 5 of 5 selected
    // it would be empty, so it stays disabled.
    rbtnUnselect_->setEnabled(selected > 0 && selected < count);
    (rbtnSelect_->isEnabled() ? rbtnSelect_ : rbtnAll_)->setChecked(true);
    layout->addWidget(groupbRanges);

    atOK_ = AddConfirmButtons(this);

    format_ = config_.ReadString(kSection, "Format");
    // A negative index, meaning the stored format was not found among the writable ones, falls
    // back to the first format.
    combFormat_->setCurrentIndex(std::max(0, IndexOfExtension(formats_, format_)));
    history_.Load(config_, kSection, kHistory);
    // With no history yet, the program's folder is offered as the first output folder.
    if (history_.Entries().empty() && !programFolder.isEmpty()) history_.Add(programFolder.toStdString());
    ShowHistory();
    // The edit box starts with the first history entry, or nothing is chosen when the history is
    // empty.
    combFolder_->setCurrentIndex(combFolder_->count() > 0 ? 0 : -1);
    connect(combFormat_, &QComboBox::currentIndexChanged, this, &TfrmHTML::UpdateOK);
    connect(combFolder_, &QComboBox::editTextChanged, this, &TfrmHTML::UpdateOK);
    connect(btnBrow_, &QPushButton::clicked, this, [this] {
        QString folder = combFolder_->currentText().trimmed();
        // A folder accepted in the directory dialog is added to the history and put in the edit
        // box.
        if (AskDirectory(this, folder)) ChooseFolder(folder);
    });
    // The OK state is set once for the loaded values, because the connections above fire only on
    // later changes.
    UpdateOK();
}

TfrmHTML::~TfrmHTML() {
    // format_ holds the extension from the last accept that got past the first check, or the
    // stored value if there was none; a format only picked in the box is not saved.
    config_.WriteString(kSection, "Format", format_);
    config_.WriteInteger(kSection, "PixelWidth", editWidth_->value());
    config_.WriteInteger(kSection, "PixelHeight", editHeight_->value());
    config_.WriteInteger(kSection, "Cols", editCol_->value());
    config_.WriteInteger(kSection, "Rows", editRow_->value());
    config_.WriteBool(kSection, "Viewwhendone", ckView_->isChecked());
    history_.Save(config_, kSection, kHistory);
}

void TfrmHTML::ChooseFolder(const QString& folder) {
    // Only unknown folders are added, which keeps duplicates out of the history; the list is
    // rebuilt only then.
    if (!history_.Holds(folder.toStdString())) {
        history_.Add(folder.toStdString());
        ShowHistory();
    }
    combFolder_->setEditText(folder);
}

void TfrmHTML::ShowHistory() {
    // Clearing an editable combo box also clears its edit text, so the typed text is saved first
    // and put back afterwards.
    const QString typed = combFolder_->currentText();
    combFolder_->clear();
    for (const std::string& entry : history_.Entries()) combFolder_->addItem(QString::fromStdString(entry));
    combFolder_->setEditText(typed);
}

void TfrmHTML::UpdateOK() {
    atOK_->setEnabled(combFormat_->currentIndex() >= 0 && !combFolder_->currentText().trimmed().isEmpty());
}

// The range code for GalleryItems: 0 for all icons, 1 for the selected ones, 2 for the unselected
// ones.
int TfrmHTML::Range() const {
    if (rbtnSelect_->isChecked()) return 1;
    if (rbtnUnselect_->isChecked()) return 2;
    return 0;
}

void TfrmHTML::accept() {
    const int chosen = combFormat_->currentIndex();
    const QString folder = combFolder_->currentText().trimmed();
    // This repeats the OK button's conditions, since accept can also be reached by a key press.
    if (chosen < 0 || folder.isEmpty()) return;
    // format_ is set before the settings check, so a refused run still remembers the chosen
    // format.
    format_ = formats_[static_cast<std::size_t>(chosen)]->Extension;

    THtmlGallerySettings settings;
    settings.Folder = folder.toStdString();
    settings.WantedWidth = editWidth_->value();
    settings.WantedHeight = editHeight_->value();
    settings.Columns = editCol_->value();
    settings.Rows = editRow_->value();
    settings.LibraryPath = libraryPath_.toStdString();
    settings.Title = editTitle_->text().trimmed().toStdString();
    settings.ImageExtension = format_;
    const std::string refusal = CheckGallerySettings(settings, settings.DepthCode);
    // A non-empty result is the reason for refusing; the dialog stays open so the values can be
    // changed.
    if (!refusal.empty()) {
        QMessageBox::warning(this, windowTitle(), QString::fromStdString(refusal));
        return;
    }

    // The progress dialog is modal, so the document cannot change while the worker reads its
    // icons.
    TfrmGenerating progress(this, settings, GalleryItems(document_, Range()));
    progress.exec();
    if (progress.Done()) {
        // firstPage_ is taken only from a completed run, and the browser is opened only then.
        firstPage_ = progress.FirstPage();
        if (ckView_->isChecked()) QDesktopServices::openUrl(QUrl::fromLocalFile(firstPage_));
    }
    // The dialog closes after any run, whether it completed, failed or was cancelled.
    QDialog::accept();
}

void ShowHTMLGenerator(QWidget* parent, TConfig& config, const QString& programFolder, const TGyIconList2& document,
                       const QString& libraryPath) {
    TfrmHTML dialog(parent, config, programFolder, document, libraryPath);
    dialog.exec();
}

}  // namespace glyphary
