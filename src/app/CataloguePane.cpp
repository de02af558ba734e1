#include "CataloguePane.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QToolBar>
#include <QVBoxLayout>

namespace glyphary {

namespace {

constexpr int kNodeRole = Qt::UserRole + 1;

// Drops inside the tree move nodes; the pane decides, the tree only reports the target.
class CatalogueTree : public QTreeWidget {
public:
    std::function<void(QTreeWidgetItem*)> onDrop;
    using QTreeWidget::QTreeWidget;

protected:
    void dropEvent(QDropEvent* event) override {
        if (onDrop) onDrop(itemAt(event->position().toPoint()));
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
    }
};

// The confirmation with a check box ("also delete the files").
bool confirmDelete(QWidget* parent, const QString& message, bool& deleteFiles) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("确认"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* text = new QLabel(message, &dialog);
    text->setWordWrap(true);
    auto* check = new QCheckBox(QString::fromUtf8(TLibraryCatalogue::kDeleteFilesCheckBox), &dialog);
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(QStringLiteral("确认(&O)"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("取消(&C)"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(text);
    layout->addWidget(check);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted) return false;
    deleteFiles = check->isChecked();
    return true;
}

}  // namespace

TfrmLibs::TfrmLibs(TLibraryCatalogue& catalogue, std::function<bool(const std::string&)> openLibrary, QWidget* parent)
    : QWidget(parent), catalogue_(catalogue), openLibrary_(std::move(openLibrary)) {
    auto* tree = new CatalogueTree(this);
    tree_ = tree;
    tree_->setColumnCount(2);
    tree_->setHeaderLabels({QStringLiteral("名称"), QStringLiteral("图标数")});
    tree_->header()->setStretchLastSection(false);
    tree_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    tree_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree_->setDragDropMode(QAbstractItemView::InternalMove);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->onDrop = [this](QTreeWidgetItem* target) { MoveDropped(target); };
    connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { OpenClicked(item); });
    connect(tree_, &QTreeWidget::itemChanged, this, &TfrmLibs::CommitRename);
    connect(tree_, &QTreeWidget::itemSelectionChanged, this, &TfrmLibs::UpdateActions);
    connect(tree_->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        static bool descending = false;
        descending = !descending;
        catalogue_.SetSortOrder(column == 1 ? TLibraryCatalogue::kByIconCount : TLibraryCatalogue::kByName, descending);
        Reload();
    });

    insert_ = new QAction(QStringLiteral("插入已存在的图标库(&I)..."), this);
    newFolder_ = new QAction(QStringLiteral("新建目录(&C)..."), this);
    rename_ = new QAction(QStringLiteral("重命名(&R)"), this);
    rename_->setShortcut(Qt::Key_F2);
    rename_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    delete_ = new QAction(QStringLiteral("删除(&D)"), this);
    delete_->setShortcut(Qt::Key_Delete);
    delete_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(insert_, &QAction::triggered, this, &TfrmLibs::InsertLibraries);
    connect(newFolder_, &QAction::triggered, this, &TfrmLibs::NewFolder);
    connect(rename_, &QAction::triggered, this, &TfrmLibs::Rename);
    connect(delete_, &QAction::triggered, this, &TfrmLibs::Delete);
    for (QAction* a : {insert_, newFolder_, rename_, delete_}) addAction(a);
    tree_->setContextMenuPolicy(Qt::ActionsContextMenu);
    tree_->addActions({insert_, newFolder_, rename_, delete_});

    auto* bar = new QToolBar(this);
    bar->addActions({insert_, newFolder_, delete_});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(tree_);
    Reload();
}

bool TfrmLibs::IsEditing() const {
    QWidget* focus = QApplication::focusWidget();
    return focus && tree_->isAncestorOf(focus) && qobject_cast<QLineEdit*>(focus);
}

TCatalogueNode* TfrmLibs::NodeOf(QTreeWidgetItem* item) const {
    return item ? static_cast<TCatalogueNode*>(item->data(0, kNodeRole).value<void*>()) : nullptr;
}

std::vector<TCatalogueNode*> TfrmLibs::SelectedNodes() const {
    std::vector<TCatalogueNode*> nodes;
    for (QTreeWidgetItem* item : tree_->selectedItems()) nodes.push_back(NodeOf(item));
    return nodes;
}

void TfrmLibs::Fill(QTreeWidgetItem* parent, TCatalogueNode& node) {
    for (int i = 0; i < node.Count(); ++i) {
        TCatalogueNode& child = node.Children(i);
        auto* item = new QTreeWidgetItem(parent);
        item->setText(0, QString::fromStdString(child.Caption()));
        item->setData(0, kNodeRole, QVariant::fromValue<void*>(&child));
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        if (child.IsFolder()) {
            item->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
            Fill(item, child);
        } else {
            item->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
            item->setFlags(item->flags() & ~Qt::ItemIsDropEnabled);
            if (child.Item()->IconCount) item->setText(1, QString::number(child.Item()->IconCount));
            item->setToolTip(0, QString::fromStdString(child.Item()->FileName));
        }
    }
}

void TfrmLibs::Reload() {
    filling_ = true;
    tree_->clear();
    if (TCatalogueNode* root = catalogue_.Root()) {
        auto* item = new QTreeWidgetItem(tree_);
        item->setText(0, QString::fromStdString(root->Caption()));
        item->setData(0, kNodeRole, QVariant::fromValue<void*>(root));
        item->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
        item->setFlags(item->flags() & ~Qt::ItemIsDragEnabled);
        Fill(item, *root);
        item->setExpanded(true);
    }
    filling_ = false;
    UpdateActions();
}

void TfrmLibs::UpdateActions() {
    const auto nodes = SelectedNodes();
    const bool one = nodes.size() == 1;
    const TCatalogueNode* root = catalogue_.Root();
    insert_->setEnabled(one);
    newFolder_->setEnabled(one);
    rename_->setEnabled(one && nodes[0] != root);
    delete_->setEnabled(!nodes.empty() && std::find(nodes.begin(), nodes.end(), root) == nodes.end());
}

void TfrmLibs::Show(const TCatalogueResult& result) {
    if (!result.Message.empty())
        QMessageBox::information(this, QStringLiteral("晶墨 4.0"), QString::fromStdString(result.Message));
}

void TfrmLibs::OpenClicked(QTreeWidgetItem* item) {
    TCatalogueNode* node = NodeOf(item);
    if (!node || node->IsFolder()) return;
    const std::string path = node->Item()->FileName;
    if (openLibrary_(path)) {
        Reload();
        return;
    }
    const QString name = QFileInfo(QString::fromStdString(path)).completeBaseName();
    if (QMessageBox::question(this, QStringLiteral("晶墨 4.0"), QStringLiteral("您确认要将图标库 [%1] 从列表中删除吗?").arg(name),
                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel) == QMessageBox::Yes) {
        catalogue_.Delete({node}, false);
        Reload();
    }
}

void TfrmLibs::InsertLibraries() {
    const QStringList files = QFileDialog::getOpenFileNames(this, QStringLiteral("插入已存在的图标库"), QString(),
                                                            QStringLiteral("图标库 (*.ICL *.icl)"));
    if (files.isEmpty() || SelectedNodes().size() != 1) return;
    std::vector<std::string> paths;
    for (const QString& f : files) paths.push_back(f.toStdString());
    Show(catalogue_.InsertLibraries(paths, SelectedNodes()[0]));
    catalogue_.SaveCatalogue();
    Reload();
}

void TfrmLibs::NewFolder() {
    if (SelectedNodes().size() != 1) return;
    TCatalogueNode* selected = SelectedNodes()[0];
    bool ok = false;
    const QString name = QInputDialog::getText(this, QStringLiteral("输入!"), QStringLiteral("新的目录名称:"), QLineEdit::Normal,
                                               QString(), &ok);
    if (!ok || name.trimmed().isEmpty()) return;
    Show(catalogue_.NewFolder(selected, name.toStdString()));
    Reload();
}

void TfrmLibs::Rename() {
    QList<QTreeWidgetItem*> items = tree_->selectedItems();
    if (items.size() == 1 && NodeOf(items[0]) != catalogue_.Root()) tree_->editItem(items[0], 0);
}

void TfrmLibs::CommitRename(QTreeWidgetItem* item, int column) {
    if (filling_ || column != 0) return;
    TCatalogueNode* node = NodeOf(item);
    if (!node || item->text(0) == QString::fromStdString(node->Caption())) return;
    const TCatalogueResult result = catalogue_.Rename(node, item->text(0).toStdString());
    Show(result);
    // Reloading from inside the edit's signal would delete the item being edited.
    QMetaObject::invokeMethod(this, &TfrmLibs::Reload, Qt::QueuedConnection);
}

void TfrmLibs::Delete() {
    const auto nodes = SelectedNodes();
    if (nodes.empty() || std::find(nodes.begin(), nodes.end(), catalogue_.Root()) != nodes.end()) return;
    bool deleteFiles = false;
    if (!confirmDelete(this, QString::fromStdString(catalogue_.DeleteQuestion(nodes)), deleteFiles)) return;
    Show(catalogue_.Delete(nodes, deleteFiles));
    Reload();
}

void TfrmLibs::MoveDropped(QTreeWidgetItem* target) {
    TCatalogueNode* node = NodeOf(target);
    if (!node) return;
    Show(catalogue_.Move(SelectedNodes(), node));
    Reload();
}

}  // namespace glyphary
