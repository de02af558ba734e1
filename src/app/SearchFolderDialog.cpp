/*
 * Asks for a folder to search and whether to include subfolders. The constructor reads the
 * subfolder choice and a folder history from the config's SearchFolder section, fills the editable
 * combo, and keeps the search button enabled only while the trimmed folder text is non-empty.
 * Browsing adds a new folder to the history; accept writes both settings back, and AskSearchFolder
 * returns the dialog's answers.
 */
#include "SearchFolderDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "DirectoryDialog.h"
#include "library/Config.h"

namespace glyphary {

namespace {
constexpr const char* kSection = "SearchFolder";
}

TfrmSearchFolder::TfrmSearchFolder(QWidget* parent, TConfig& config) : QDialog(parent), config_(config) {
    setWindowTitle(QCoreApplication::translate("glyphary", "从硬盘文件夹中搜索图标"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QCoreApplication::translate("glyphary", "目录:"), this));
    auto* row = new QHBoxLayout;
    combFolder_ = new QComboBox(this);
    combFolder_->setObjectName("combFolder");
    combFolder_->setEditable(true);
    combFolder_->setInsertPolicy(QComboBox::NoInsert);  // typed folders stay out of the history
    combFolder_->setMaxVisibleItems(12);
    combFolder_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    combFolder_->setMinimumContentsLength(30);
    sbtnBrow_ = new QToolButton(this);
    sbtnBrow_->setObjectName("sbtnBrow");
    sbtnBrow_->setText(QStringLiteral("..."));
    sbtnBrow_->setToolTip(QCoreApplication::translate("glyphary", "浏览"));
    row->addWidget(combFolder_, 1);
    row->addWidget(sbtnBrow_);
    layout->addLayout(row);
    ckSub_ = new QCheckBox(QCoreApplication::translate("glyphary", "包括子目录"), this);
    ckSub_->setObjectName("ckSub");
    layout->addWidget(ckSub_);
    layout->addStretch();
    auto* buttons = new QDialogButtonBox(this);
    atSearch_ = buttons->addButton(QCoreApplication::translate("glyphary", "搜索(&S)"), QDialogButtonBox::AcceptRole);
    atSearch_->setObjectName("atSearch");
    atSearch_->setDefault(true);
    buttons->addButton(QCoreApplication::translate("glyphary", "取消(&C)"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    ckSub_->setChecked(config_.ReadBool(kSection, "IncludeSub"));
    history_.Load(config_, kSection);
    ShowHistory();
    // ShowHistory restored the empty starting text, so the first history entry is put in the edit
    // box here.
    combFolder_->setEditText(history_.Entries().empty() ? QString() : combFolder_->itemText(0));
    // Connected after the starting text is set, so UpdateSearch is called once by hand below.
    connect(combFolder_, &QComboBox::editTextChanged, this, &TfrmSearchFolder::UpdateSearch);
    connect(sbtnBrow_, &QToolButton::clicked, this, [this] {
        QString folder = combFolder_->currentText();
        if (AskDirectory(this, folder)) ChooseFolder(folder);
    });
    UpdateSearch();
}

QString TfrmSearchFolder::Folder() const { return combFolder_->currentText().trimmed(); }
bool TfrmSearchFolder::IncludeSub() const { return ckSub_->isChecked(); }

void TfrmSearchFolder::ChooseFolder(const QString& folder) {
    // A folder already held is not added again, and the list is rebuilt only when it changed.
    if (!history_.Holds(folder.toStdString())) {
        history_.Add(folder.toStdString());
        ShowHistory();
    }
    // Set after ShowHistory, which puts back the text typed before.
    combFolder_->setEditText(folder);
}

void TfrmSearchFolder::ShowHistory() {
    const QString typed = combFolder_->currentText();
    // The typed text is saved and put back, since clearing the items would otherwise change it.
    combFolder_->clear();
    for (const std::string& entry : history_.Entries()) combFolder_->addItem(QString::fromStdString(entry));
    combFolder_->setEditText(typed);
}

// Text of only spaces counts as empty, because Folder trims.
void TfrmSearchFolder::UpdateSearch() { atSearch_->setEnabled(!Folder().isEmpty()); }

void TfrmSearchFolder::accept() {
    // Nothing is accepted or saved while the folder is empty, whatever triggered accept.
    if (Folder().isEmpty()) return;
    config_.WriteBool(kSection, "IncludeSub", IncludeSub());
    // Only folders chosen by browsing are in the history, since typed ones are never inserted.
    history_.Save(config_, kSection);
    QDialog::accept();
}

bool AskSearchFolder(QWidget* parent, TConfig& config, QString& folder, bool& includeSub) {
    TfrmSearchFolder dialog(parent, config);
    // On cancel, folder and includeSub are left untouched.
    if (dialog.exec() != QDialog::Accepted) return false;
    folder = dialog.Folder();
    includeSub = dialog.IncludeSub();
    return true;
}

}  // namespace glyphary
