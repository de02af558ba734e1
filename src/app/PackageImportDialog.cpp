#include "PackageImportDialog.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>
#include <utility>
#include <vector>

#include "core/Gbk.h"
#include "library/Catalogue.h"
#include "package/PublishThread.h"

namespace glyphary {

namespace {

QString fromGbk(const std::string& text) { return QString::fromStdString(gbkToUtf8(text)); }

QLineEdit* readOnly(const QString& text, QWidget* parent) {
    auto* edit = new QLineEdit(text, parent);
    edit->setReadOnly(true);
    return edit;
}

// A row of the package dialog: the icon count sorts as a number, the texts ignoring case.
class PackageRow : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    static constexpr int kIconCountColumn = 3;

    bool operator<(const QTreeWidgetItem& other) const override {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        if (column == kIconCountColumn) return text(column).toLongLong() < other.text(column).toLongLong();
        return text(column).compare(other.text(column), Qt::CaseInsensitive) < 0;
    }
};

// The package dialog: false when cancelled; `chosen` gets the entry numbers to import.
bool choose(QWidget* parent, const TPublishIconLibrary& package, std::vector<int>& chosen) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QCoreApplication::translate("glyphary", "晶墨发行库"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* form = new QFormLayout;
    form->addRow(QCoreApplication::translate("glyphary", "发行库名 "), readOnly(fromGbk(package.Title()), &dialog));
    form->addRow(QCoreApplication::translate("glyphary", "收集者 "), readOnly(fromGbk(package.Collector()), &dialog));
    form->addRow(QCoreApplication::translate("glyphary", "说明 "), readOnly(fromGbk(package.Description()), &dialog));
    layout->addLayout(form);
    long long icons = 0;
    for (int i = 0; i < package.Count(); ++i) icons += package.Items(i).IconCount;
    auto* group = new QGroupBox(
        QCoreApplication::translate("glyphary", "图标库列表 - %1 个图标库, %2 个图标").arg(package.Count()).arg(icons),
        &dialog);
    auto* groupLayout = new QVBoxLayout(group);
    auto* list = new QTreeWidget(group);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setHeaderLabels(
        {QCoreApplication::translate("glyphary", "类别"), QCoreApplication::translate("glyphary", "名称"),
         QCoreApplication::translate("glyphary", "收集者"), QCoreApplication::translate("glyphary", "图标数"),
         QCoreApplication::translate("glyphary", "文件名称")});
    for (int i = 0; i < package.Count(); ++i) {
        const TPublishLibraryItem& item = package.Items(i);
        const std::string file = item.FileName.substr(item.FileName.find_last_of("\\/") + 1);
        auto* row = new PackageRow(list, {fromGbk(item.Category), fromGbk(item.Name), fromGbk(item.Collector),
                                          QString::number(item.IconCount), fromGbk(file)});
        row->setData(0, Qt::UserRole, i);
    }
    // The rows stay in package order until a column is clicked; clicking the sort column again
    // turns it round, another column starts ascending.
    list->header()->setSectionsClickable(true);
    list->header()->setSortIndicatorShown(false);
    int sortColumn = -1;
    Qt::SortOrder order = Qt::AscendingOrder;
    QObject::connect(list->header(), &QHeaderView::sectionClicked, list, [&, list](int column) {
        order = column == sortColumn && order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        sortColumn = column;
        list->sortItems(column, order);
        list->header()->setSortIndicatorShown(true);
        list->header()->setSortIndicator(column, order);
    });
    auto* all = new QRadioButton(QCoreApplication::translate("glyphary", "所有图标库"), group);
    auto* selected = new QRadioButton(QCoreApplication::translate("glyphary", "选择的图标库"), group);
    all->setChecked(true);
    selected->setEnabled(false);
    // Two or more rows selected mean a choice; one row is only where the user clicked.
    QObject::connect(list, &QTreeWidget::itemSelectionChanged, &dialog, [list, all, selected] {
        const qsizetype rows = list->selectedItems().size();
        selected->setEnabled(rows >= 1);
        (rows >= 2 ? selected : all)->setChecked(true);
    });
    groupLayout->addWidget(list);
    groupLayout->addWidget(all);
    groupLayout->addWidget(selected);
    layout->addWidget(group);
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(QCoreApplication::translate("glyphary", "导入(&I)"), QDialogButtonBox::AcceptRole)
        ->setDefault(true);
    buttons->addButton(QCoreApplication::translate("glyphary", "取消(&C)"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        // In the order shown.
        chosen.clear();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (all->isChecked() || list->topLevelItem(i)->isSelected())
                chosen.push_back(list->topLevelItem(i)->data(0, Qt::UserRole).toInt());
        if (chosen.empty()) {
            QMessageBox::information(&dialog, QCoreApplication::translate("glyphary", "晶墨发行库"),
                                     QCoreApplication::translate("glyphary", "没有选择要导入的图标库"));
            return;
        }
        dialog.accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.resize(640, 420);
    return dialog.exec() == QDialog::Accepted;
}

// The import's progress. Closing it in any way (Esc, the close button, Cancel) only asks the
// worker to stop: it stays open and modal until the worker has ended, so that nothing under it
// can act on the catalogue or the Library folder meanwhile.
class ImportProgressDialog : public QDialog {
public:
    using QDialog::QDialog;

    std::function<void()> onCancel;

    // Called when the worker has ended.
    void Finish() {
        running_ = false;
        accept();
    }

    void reject() override {
        if (!running_)
            QDialog::reject();
        else if (onCancel)
            onCancel();
    }

private:
    bool running_ = true;
};

}  // namespace

bool ImportPackage(QWidget* parent, const QString& fileName, TLibraryCatalogue& catalogue) {
    if (fileName.trimmed().isEmpty()) {
        QMessageBox::warning(parent, QCoreApplication::translate("glyphary", "晶墨发行库"),
                             QCoreApplication::translate("glyphary", "文件名没有指定"));
        return false;
    }
    TPublishIconLibrary package(fileName.toStdString());
    std::uint64_t headerSize = 0;
    if (!package.ReadHeader(headerSize)) {
        QMessageBox::warning(parent, QCoreApplication::translate("glyphary", "晶墨发行库"),
                             QString::fromStdString(package.LastError()));
        return false;
    }
    std::vector<int> chosen;
    if (!choose(parent, package, chosen)) return false;

    // The worker reports from its own thread and never waits for this one: changes of the window
    // are posted to it, and the libraries written are put in the catalogue once the worker is gone.
    ImportProgressDialog progress(parent);
    progress.setWindowTitle(QCoreApplication::translate("glyphary", "导入 [%1]").arg(fromGbk(package.Title())));
    auto* layout = new QVBoxLayout(&progress);
    auto* message = new QLabel(&progress);
    message->setAlignment(Qt::AlignCenter);
    auto* meter = new QProgressBar(&progress);
    meter->setRange(0, 100);
    auto* cancel = new QPushButton(QCoreApplication::translate("glyphary", "取消(&C)"), &progress);
    layout->addWidget(message);
    layout->addWidget(meter);
    layout->addWidget(cancel, 0, Qt::AlignCenter);
    progress.resize(420, 130);

    // Filled by the worker, read only after it has been waited for.
    std::vector<std::pair<std::string, std::string>> written;
    QString lastStep;  // the step shown last, which names what failed
    TPublishCallbacks callbacks;
    callbacks.Progress = [&](const std::string& text, int percent) {
        QMetaObject::invokeMethod(
            &progress,
            [message, meter, text, percent, &lastStep] {
                lastStep = QString::fromStdString(text);
                message->setText(lastStep);
                meter->setValue(percent);
            },
            Qt::QueuedConnection);
    };
    callbacks.Register = [&](const std::string& folderPath, const std::string& file) {
        written.emplace_back(folderPath, file);
    };
    callbacks.End = [&] {
        QMetaObject::invokeMethod(
            &progress, [&] { progress.Finish(); }, Qt::QueuedConnection);
    };
    TPublishThread worker(package, chosen, catalogue.Home().LibraryFolder(), callbacks);
    bool cancelled = false;
    progress.onCancel = [&] {
        cancelled = true;
        worker.Stop();
        cancel->setEnabled(false);
    };
    QObject::connect(cancel, &QPushButton::clicked, &progress, &QDialog::reject);
    worker.Start();
    progress.exec();
    // The dialog ends with the worker; only leaving the application ends it earlier.
    worker.Stop();
    worker.WaitFor();
    for (const auto& [folderPath, file] : written) catalogue.AddLibraryToFolder(file, folderPath);
    catalogue.SaveCatalogue();
    // A failure the user did not ask for is told; libraries written before it stay imported.
    if (!worker.LastError().empty() && !cancelled) {
        const QString error = QString::fromStdString(worker.LastError());
        QMessageBox::warning(parent, QCoreApplication::translate("glyphary", "晶墨发行库"),
                             lastStep.isEmpty() ? error : lastStep + ": " + error);
    }
    return worker.LastError().empty();
}

}  // namespace glyphary
