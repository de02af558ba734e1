/*
 * Lets the user export the icons of a document through one radio entry per exporter from
 * ExportFormats, a scope of all, selected or unselected icons, a target and a size choice. The
 * target is a folder with a history list or, for a library exporter, a single library file name.
 * The constructor builds the controls and then loads the saved folder, history and format; the
 * destructor stores the format and settings on every closing. OK runs ExportIcons, which checks
 * the inputs, hands a TExportRequest to RunExport and, after a folder export succeeds, adds the
 * folder to the history. File choosers and the format settings step go through hooks, with
 * built-in defaults for any not given.
 */
#include "ExportDialog.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "DialogFilter.h"
#include "DirectoryDialog.h"
#include "PlugInOptDialog.h"
#include "io/IconIO.h"
#include "library/Config.h"

namespace glyphary {

namespace {

// Button ids of the size group: N for N x N, and these two.
constexpr int kOriginSize = 0;
// Both ids stay below the smallest square size, 16, so no id clashes and atOKExecute can read any
// id above kCustomSize as a side length.
constexpr int kCustomSize = 1;

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

// Only empty hooks are filled, so a caller can replace any one of the three and keep the defaults
// of the others; the Configure default captures the settings file by value because it outlives
// this call.
TExportDialogHooks withDefaults(TExportDialogHooks hooks, const std::string& settingsFile) {
    if (!hooks.ChooseLibraryFile)
        hooks.ChooseLibraryFile = [](QWidget* parent, const QString& start) {
            QFileDialog dialog(parent, QString(), start, QStringLiteral("Icon Library (*.icl *.ICL)"));
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setDefaultSuffix(QStringLiteral("icl"));
            // An empty string stands for a cancelled save dialog, and sbtnNewClick then changes
            // nothing.
            return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
        };
    if (!hooks.ChooseFolder) hooks.ChooseFolder = AskDirectory;
    if (!hooks.Configure)
        hooks.Configure = [settingsFile](QWidget* parent, TIconExport& exporter) {
            std::string error;
            // A failure without an error text shows nothing.
            if (!ConfigureExporter(parent, exporter, settingsFile, error) && !error.empty())
                QMessageBox::warning(parent, QCoreApplication::translate("glyphary", "图像设置"), fromStd(error));
        };
    return hooks;
}

}  // namespace

TfrmExport::TfrmExport(QWidget* parent, TIconIO& io, TConfig& config, TGyIconList2& document, const QString& name,
                       TExportDialogHooks hooks)
    : QDialog(parent),
      config_(config),
      document_(document),
      name_(name),
      hooks_(withDefaults(std::move(hooks), io.SettingsFile())),
      startFolder_(QDir::currentPath()),
      formats_(ExportFormats(io)) {
    // Format 0 is checked first so that SelectedExporter has an entry while the scopes and sizes
    // are set up; LoadSettings then moves to the saved format.
    CreateControls();
    SelectFormat(0);
    FillScopes();
    // The size choice is not part of the settings, so every opening starts on all sizes.
    rbtnOrigin_->setChecked(true);
    LoadSettings();
    setWindowTitle(QCoreApplication::translate("glyphary", "图标导出 - %1").arg(name_.trimmed()));
    UpdateActions();
    // The keyboard starts on the format chosen, so that arrows move from it.
    if (QAbstractButton* format = formatButtons_->checkedButton()) format->setFocus();
}

// Runs on cancel as well as after OK, so the last format and the folder kept in settings_ are
// saved however the dialog was closed.
TfrmExport::~TfrmExport() {
    settings_.SetFormatIndex(SelectedFormat());
    settings_.Save(config_);
}

void TfrmExport::CreateControls() {
    auto* layout = new QHBoxLayout(this);

    rgroupFormats_ = new QGroupBox(this);
    rgroupFormats_->setObjectName("rgroupFormats");
    auto* formatList = new QVBoxLayout(rgroupFormats_);
    formatButtons_ = new QButtonGroup(this);
    for (std::size_t i = 0; i < formats_.size(); ++i) {
        const TIconExport& exporter = *formats_[i];
        auto* entry =
            new QRadioButton(QStringLiteral("%1 (*.%2)")
                                 .arg(FileTypeName(exporter.Description()), fromStd(exporter.Extension()).toUpper()),
                             rgroupFormats_);
        // The button id is the index into formats_, which SelectedFormat and SelectedExporter read
        // back.
        formatButtons_->addButton(entry, static_cast<int>(i));
        formatList->addWidget(entry);
    }
    formatList->addStretch();
    layout->addWidget(rgroupFormats_);

    auto* right = new QVBoxLayout;
    layout->addLayout(right, 1);

    auto* groupbRanges = new QGroupBox(QCoreApplication::translate("glyphary", "导出范围"), this);
    groupbRanges->setObjectName("groupbRanges");
    auto* ranges = new QHBoxLayout(groupbRanges);
    rbtnAll_ = new QRadioButton(groupbRanges);
    rbtnAll_->setObjectName("rbtnAll");
    rbtnSelect_ = new QRadioButton(groupbRanges);
    rbtnSelect_->setObjectName("rbtnSelect");
    rbtnUnselect_ = new QRadioButton(groupbRanges);
    rbtnUnselect_->setObjectName("rbtnUnselect");
    for (QRadioButton* scope : {rbtnAll_, rbtnSelect_, rbtnUnselect_}) ranges->addWidget(scope);
    ranges->addStretch();
    right->addWidget(groupbRanges);

    groupbTarget_ = new QGroupBox(this);
    groupbTarget_->setObjectName("groupbTarget");
    auto* target = new QGridLayout(groupbTarget_);
    editTargetFolder_ = new QLineEdit(groupbTarget_);
    editTargetFolder_->setObjectName("editTargetFolder");
    sbtnBrowseFolder_ = new QToolButton(groupbTarget_);
    sbtnBrowseFolder_->setObjectName("sbtnBrowseFolder");
    sbtnBrowseFolder_->setText(QStringLiteral("..."));
    sbtnBrowseFolder_->setToolTip(QCoreApplication::translate("glyphary", "浏览"));
    listbHist_ = new QListWidget(groupbTarget_);
    listbHist_->setObjectName("listbHist");
    target->addWidget(editTargetFolder_, 0, 0);
    target->addWidget(sbtnBrowseFolder_, 0, 1);
    target->addWidget(listbHist_, 1, 0, 1, 2);
    right->addWidget(groupbTarget_, 1);

    groupbTargetSize_ = new QGroupBox(QCoreApplication::translate("glyphary", "导出的图标大小"), this);
    groupbTargetSize_->setObjectName("groupbTargetSize");
    auto* sizes = new QGridLayout(groupbTargetSize_);
    sizeButtons_ = new QButtonGroup(this);
    rbtnOrigin_ = new QRadioButton(QCoreApplication::translate("glyphary", "所有大小"), groupbTargetSize_);
    rbtnOrigin_->setObjectName("rbtnOrigin");
    sizeButtons_->addButton(rbtnOrigin_, kOriginSize);
    sizes->addWidget(rbtnOrigin_, 0, 0);
    // Cell 0 holds all sizes, and the nine square sizes fill cells 1 to 9 in three columns, rows 0
    // to 3 (256 lands at cell 9, row 3 column 0). That leaves row 4 free for the custom row.
    int cell = 1;
    for (int n : {16, 24, 32, 48, 64, 80, 96, 128, 256}) {
        auto* button = new QRadioButton(QStringLiteral("%1x%1").arg(n), groupbTargetSize_);
        button->setObjectName(QStringLiteral("rbtn%1").arg(n));
        sizeButtons_->addButton(button, n);
        sizes->addWidget(button, cell / 3, cell % 3);
        ++cell;
    }
    rbtnCustom_ = new QRadioButton(QCoreApplication::translate("glyphary", "自定义"), groupbTargetSize_);
    rbtnCustom_->setObjectName("rbtnCustom");
    sizeButtons_->addButton(rbtnCustom_, kCustomSize);
    auto* custom = new QHBoxLayout;
    custom->addWidget(rbtnCustom_);
    auto spin = [this](const char* name) {
        auto* box = new QSpinBox(groupbTargetSize_);
        box->setObjectName(name);
        box->setRange(16, 256);
        box->setValue(32);
        return box;
    };
    editWidth_ = spin("editWidth");
    lbCustom_ = new QLabel(QStringLiteral("X"), groupbTargetSize_);
    lbCustom_->setObjectName("lbCustom");
    editHeight_ = spin("editHeight");
    custom->addWidget(editWidth_);
    custom->addWidget(lbCustom_);
    custom->addWidget(editHeight_);
    custom->addStretch();
    sizes->addLayout(custom, 4, 0, 1, 3);
    right->addWidget(groupbTargetSize_);

    auto* buttons = new QHBoxLayout;
    atFmtSetting_ = new QPushButton(QCoreApplication::translate("glyphary", "格式设置(&S)"), this);
    atFmtSetting_->setObjectName("atFmtSetting");
    atOK_ = new QPushButton(QCoreApplication::translate("glyphary", "确认(&O)"), this);
    atOK_->setObjectName("atOK");
    atOK_->setDefault(true);
    atCancel_ = new QPushButton(QCoreApplication::translate("glyphary", "取消(&C)"), this);
    atCancel_->setObjectName("atCancel");
    buttons->addWidget(atFmtSetting_);
    buttons->addStretch();
    buttons->addWidget(atOK_);
    buttons->addWidget(atCancel_);
    right->addLayout(buttons);

    // idClicked comes only from the user, not from setChecked, so a format chosen in code must
    // call treevFileFmtClick itself, as LoadSettings does.
    connect(formatButtons_, &QButtonGroup::idClicked, this, [this] {
        treevFileFmtClick();
        UpdateActions();
    });
    // idToggled fires for changes made in code too, so the custom boxes follow every change of the
    // size choice.
    connect(sizeButtons_, &QButtonGroup::idToggled, this, [this] { UpdateActions(); });
    connect(sbtnBrowseFolder_, &QToolButton::clicked, this, &TfrmExport::sbtnNewClick);
    connect(listbHist_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { editTargetFolder_->setText(item->text().trimmed()); });
    connect(atFmtSetting_, &QPushButton::clicked, this, &TfrmExport::atFmtSettingExecute);
    connect(atOK_, &QPushButton::clicked, this, &TfrmExport::atOKExecute);
    connect(atCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

// Each label carries its count; for example, 10 icons with 3 selected give 10, 3 and 7. Unselected
// is offered only when some but not all icons are selected, and the selected scope is preferred
// whenever it is enabled.
void TfrmExport::FillScopes() {
    const int count = document_.GetCount();
    const int selected = document_.GetSelectedCount();
    rbtnAll_->setText(QCoreApplication::translate("glyphary", "所有 (%1)").arg(count));
    rbtnSelect_->setText(QCoreApplication::translate("glyphary", "被选中 (%1)").arg(selected));
    rbtnUnselect_->setText(QCoreApplication::translate("glyphary", "未选中 (%1)").arg(count - selected));
    rbtnAll_->setEnabled(count > 0);
    rbtnSelect_->setEnabled(selected > 0);
    rbtnUnselect_->setEnabled(selected > 0 && selected < count);
    (rbtnSelect_->isEnabled() ? rbtnSelect_ : rbtnAll_)->setChecked(true);
}

// The target starts on the saved folder, else on the current folder when there is no history, else
// on the first history entry, which is then highlighted. Whichever it is becomes the folder in
// settings_.
void TfrmExport::LoadSettings() {
    settings_.Load(config_);
    listbHist_->clear();
    for (const std::string& entry : settings_.History()) listbHist_->addItem(fromStd(entry));
    if (!settings_.Folder().empty()) {
        editTargetFolder_->setText(fromStd(settings_.Folder()));
    } else if (settings_.History().empty()) {
        editTargetFolder_->setText(startFolder_);
    } else {
        editTargetFolder_->setText(fromStd(settings_.History().front()));
        listbHist_->setCurrentRow(0);
    }
    settings_.SetFolder(editTargetFolder_->text().trimmed().toStdString());
    if (!formats_.empty()) {
        // A saved index out of range is pulled into it: with three formats, 7 becomes 2 and -1
        // becomes 0.
        SelectFormat(std::clamp(settings_.FormatIndex(), 0, static_cast<int>(formats_.size()) - 1));
        // Called by hand because checking the button emits no idClicked; it puts the library file
        // in the target when the saved format is a library one.
        treevFileFmtClick();
    }
}

TIconExport* TfrmExport::SelectedExporter() const {
    const int index = SelectedFormat();
    // Null when no format button is checked, as checkedId then gives -1.
    return index >= 0 ? formats_[static_cast<std::size_t>(index)] : nullptr;
}

int TfrmExport::SelectedFormat() const { return formatButtons_->checkedId(); }

void TfrmExport::SelectFormat(int index) {
    if (QAbstractButton* entry = formatButtons_->button(index)) entry->setChecked(true);
    UpdateActions();
}

// A library exporter takes a file name rather than a folder, so the history and every size button
// are disabled for it. The settings button is enabled only for an exporter flagged kHasSettings.
void TfrmExport::UpdateActions() {
    const TIconExport* exporter = SelectedExporter();
    const bool library = exporter && IsLibraryExporter(*exporter);
    rgroupFormats_->setTitle(QCoreApplication::translate("glyphary", "导出格式 [%1]")
                                 .arg(exporter ? fromStd(exporter->Extension()) : QString()));
    groupbTarget_->setTitle(library ? QCoreApplication::translate("glyphary", "输入ICL文件名")
                                    : QCoreApplication::translate("glyphary", "导出目录"));
    listbHist_->setEnabled(!library);
    for (QAbstractButton* size : sizeButtons_->buttons()) size->setEnabled(!library);
    // The custom boxes need both the custom choice and a folder format, since the size buttons
    // themselves are disabled for a library.
    const bool custom = rbtnCustom_->isChecked() && !library;
    for (QWidget* w : std::initializer_list<QWidget*>{editWidth_, editHeight_, lbCustom_}) w->setEnabled(custom);
    atFmtSetting_->setEnabled(exporter && (exporter->Flags() & TIconExport::kHasSettings));
}

// The target text is swapped on every move to or from a library format and on each click while a
// library format stays chosen. It shows libraryFile_ for a library and the folder in settings_
// otherwise, so a typed folder not yet used is replaced when coming back from a library format.
void TfrmExport::treevFileFmtClick() {
    const TIconExport* exporter = SelectedExporter();
    const bool library = exporter && IsLibraryExporter(*exporter);
    // Between two folder formats a folder typed but not yet used stays.
    if (library == lastWasLibrary_ && !library) return;
    lastWasLibrary_ = library;
    editTargetFolder_->setText(library ? libraryFile_ : fromStd(settings_.Folder()));
}

// For a library, the save dialog starts from the last library file or, without one, from the saved
// folder. For a folder format, the chooser edits a copy of the saved folder. A cancel in either
// case leaves the target as it was.
void TfrmExport::sbtnNewClick() {
    const TIconExport* exporter = SelectedExporter();
    if (exporter && IsLibraryExporter(*exporter)) {
        const QString start = libraryFile_.isEmpty() ? fromStd(settings_.Folder()) : libraryFile_;
        const QString file = hooks_.ChooseLibraryFile(this, start);
        if (file.isEmpty()) return;
        libraryFile_ = file;
        replaceConfirmed_ = file;  // the save dialog asked already
        editTargetFolder_->setText(file);
    } else {
        QString folder = fromStd(settings_.Folder());
        if (!hooks_.ChooseFolder(this, folder)) return;
        // The chosen folder goes into settings_ at once, so it is kept even if no export follows.
        settings_.SetFolder(folder.toStdString());
        editTargetFolder_->setText(fromStd(settings_.Folder()));
    }
}

void TfrmExport::atFmtSettingExecute() {
    if (TIconExport* exporter = SelectedExporter(); exporter && (exporter->Flags() & TIconExport::kHasSettings))
        hooks_.Configure(this, *exporter);
}

void TfrmExport::atOKExecute() {
    const TExportScope scope = rbtnUnselect_->isChecked() ? TExportScope::Unselected
                               : rbtnSelect_->isChecked() ? TExportScope::Selected
                                                          : TExportScope::All;
    // The checked id maps to the size: kCustomSize takes both boxes, a square id N gives N x N (48
    // gives 48 x 48), and all sizes, or no choice, leaves 0 x 0.
    const int size = sizeButtons_->checkedId();
    int width = 0, height = 0;
    if (size == kCustomSize) {
        width = editWidth_->value();
        height = editHeight_->value();
    } else if (size > kCustomSize) {
        width = height = size;
    }
    QString message;
    // single is true for any choice other than all sizes. A success shows the count message, and a
    // failure shows its message only when it has one; a declined replace leaves it empty.
    if (ExportIcons(scope, !rbtnOrigin_->isChecked(), width, height, message))
        QMessageBox::information(this, windowTitle(), message);
    else if (!message.isEmpty())
        QMessageBox::warning(this, windowTitle(), message);
    // One export per opening, whatever its outcome.
    accept();
}

// Checks run in order: a format, a non-empty target, then for a library the replace question. Each
// failure returns false with a message, except a declined replace, which leaves message untouched.
bool TfrmExport::ExportIcons(TExportScope scope, bool single, int width, int height, QString& message) {
    TIconExport* exporter = SelectedExporter();
    if (!exporter) {
        message = QCoreApplication::translate("glyphary", "您必须选择一种导出格式");
        return false;
    }
    const bool library = IsLibraryExporter(*exporter);
    const QString target = editTargetFolder_->text().trimmed();
    if (target.isEmpty()) {
        message = library ? QCoreApplication::translate("glyphary", "您必须输入导出的文件名")
                          : QCoreApplication::translate("glyphary", "您必须输入导出的目录");
        return false;
    }
    if (library) {
        // Kept before the question, so a declined replace still shows this name after a switch of
        // format.
        libraryFile_ = target;
        // A typed name can be that of a library the user keeps (even the open one): it is
        // replaced only when the user says so.
        if (QFileInfo::exists(target) && target != replaceConfirmed_ &&
            QMessageBox::question(this, windowTitle(),
                                  QCoreApplication::translate("glyphary", "%1 已经存在, 是否替换?").arg(target),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
            return false;
    } else {
        // Stored before the export runs, so the destructor saves the folder even when the export
        // fails.
        settings_.SetFolder(target.toStdString());
    }

    TExportRequest request;
    request.Scope = scope;
    request.Single = single;
    request.Width = width;
    request.Height = height;
    request.Target = target.toStdString();
    request.Name = name_.toStdString();
    int exported = 0;
    std::string error;
    // RunExport reports the count exported and, on failure, the error text shown to the user.
    if (!RunExport(document_, *exporter, request, exported, error)) {
        message = fromStd(error);
        return false;
    }
    // Only a successful folder export enters the history; the list is rebuilt from settings_ so it
    // shows the order Remember gives.
    if (!library) {
        settings_.Remember(request.Target);
        listbHist_->clear();
        for (const std::string& entry : settings_.History()) listbHist_->addItem(fromStd(entry));
    }
    message = QCoreApplication::translate("glyphary", "成功导出%1个图标").arg(exported);
    return true;
}

void ShowExportDialog(QWidget* parent, TIconIO& io, TConfig& config, TGyIconList2& document, const QString& name) {
    // An empty document opens no dialog, so the scope group always has icons to count.
    if (document.GetCount() == 0) return;
    TfrmExport dialog(parent, io, config, document, name);
    dialog.exec();
}

}  // namespace glyphary
