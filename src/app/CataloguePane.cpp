/*
 * A side pane that shows the library catalogue as a two-column tree of names and icon counts, and
 * turns user actions into calls on TLibraryCatalogue. Each item stores only its node's id, so
 * NodeOf looks nodes up in the catalogue again rather than holding pointers. Reload rebuilds the
 * tree after each change, saving expansion, selection, current item and scroll position by id and
 * restoring them afterwards. Renames and library opens are deferred through queued calls, drops
 * are handed to the catalogue, and any result message is shown in a box. The send-to actions pass
 * copies of a library's file name and caption to a TSendToQueue.
 */
#include "CataloguePane.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include "SendToThread.h"

namespace glyphary {

// Names are edited in place, but the catalogue decides: an accepted name reaches the tree
// through the pane, and a refused one comes back in a new editor.
class TCatalogueNameDelegate : public QStyledItemDelegate {
public:
    // Called with the edited index and the typed text in place of writing to the model; the pane
    // sets it.
    std::function<void(const QModelIndex&, const QString&)> onCommit;
    using QStyledItemDelegate::QStyledItemDelegate;

    // The next editor starts with this text instead of the caption.
    void Retry(const QString& text) { retry_ = text; }

    // A text set by Retry replaces the caption once and is then cleared. Null means none, while an
    // empty but non-null text still counts.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (line && !retry_.isNull()) {
            line->setText(retry_);
            retry_ = QString();
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    // The model is never written here: the caption changes only when CommitRename puts back the
    // catalogue's name.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        if (auto* line = qobject_cast<QLineEdit*>(editor); line && onCommit) onCommit(index, line->text());
    }

private:
    // mutable because setEditorData, which clears it, is const.
    mutable QString retry_;
};

namespace {

// Items carry their node's id: a number survives the copy a drag makes of them, and a node
// removed meanwhile is not found rather than dangling.
constexpr int kNodeRole = Qt::UserRole + 1;

// A null item, or one without an id, gives 0.
qulonglong idOf(const QTreeWidgetItem* item) { return item ? item->data(0, kNodeRole).toULongLong() : 0; }

// Drops inside the tree move nodes; the pane decides, the tree only reports the target.
class CatalogueTree : public QTreeWidget {
public:
    std::function<void(QTreeWidgetItem*)> onDrop;
    using QTreeWidget::QTreeWidget;

protected:
    void dropEvent(QDropEvent* event) override {
        // itemAt gives null when the drop lands outside any item; MoveDropped then finds no node
        // and does nothing.
        if (onDrop) onDrop(itemAt(event->position().toPoint()));
        // The tree is stopped from moving its own items; Reload rebuilds them from the catalogue
        // instead.
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
    }
};

// The confirmation with a check box ("also delete the files").
bool confirmDelete(QWidget* parent, const QString& message, bool& deleteFiles) {
    // The widgets are children of the stack dialog, so they go when the function returns.
    QDialog dialog(parent);
    dialog.setWindowTitle(QCoreApplication::translate("glyphary", "确认"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* text = new QLabel(message, &dialog);
    text->setWordWrap(true);
    auto* check =
        new QCheckBox(QCoreApplication::translate("engine", TLibraryCatalogue::kDeleteFilesCheckBox), &dialog);
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(QCoreApplication::translate("glyphary", "确认(&O)"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QCoreApplication::translate("glyphary", "取消(&C)"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(text);
    layout->addWidget(check);
    layout->addWidget(buttons);
    // On cancel deleteFiles keeps its value and the caller deletes nothing.
    if (dialog.exec() != QDialog::Accepted) return false;
    deleteFiles = check->isChecked();
    return true;
}

}  // namespace

TfrmLibs::TfrmLibs(TLibraryCatalogue& catalogue, std::function<bool(const std::string&)> openLibrary, QWidget* parent)
    : QWidget(parent), catalogue_(catalogue), openLibrary_(std::move(openLibrary)) {
    // Kept under its own type only long enough to set onDrop below; everything else uses tree_.
    auto* tree = new CatalogueTree(this);
    tree_ = tree;
    tree_->setColumnCount(2);
    tree_->setHeaderLabels(
        {QCoreApplication::translate("glyphary", "名称"), QCoreApplication::translate("glyphary", "图标数")});
    tree_->header()->setStretchLastSection(false);
    // The name column takes the spare width, and the count column keeps its own size.
    tree_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    tree_->header()->setSectionsClickable(true);
    tree_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree_->setDragDropMode(QAbstractItemView::InternalMove);
    // Editing starts only through Rename, so a click opens a library instead of starting an edit.
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    names_ = new TCatalogueNameDelegate(tree_);
    names_->onCommit = [this](const QModelIndex& index, const QString& text) {
        // The editor is still closing: the tree may change only once it has gone.
        const qulonglong id = index.data(kNodeRole).toULongLong();
        // Queued so that CommitRename runs after the editor has closed; only the id and text are
        // carried across.
        QMetaObject::invokeMethod(
            this, [this, id, text] { CommitRename(id, text); }, Qt::QueuedConnection);
    };
    tree_->setItemDelegateForColumn(0, names_);
    tree->onDrop = [this](QTreeWidgetItem* target) { MoveDropped(target); };
    // A single click on a library opens it.
    connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { OpenClicked(item); });
    connect(tree_, &QTreeWidget::itemSelectionChanged, this, &TfrmLibs::UpdateActions);
    connect(tree_->header(), &QHeaderView::sectionClicked, this, &TfrmLibs::SortBy);

    insert_ = new QAction(QCoreApplication::translate("glyphary", "插入已存在的图标库(&I)..."), this);
    newFolder_ = new QAction(QCoreApplication::translate("glyphary", "新建目录(&C)..."), this);
    rename_ = new QAction(QCoreApplication::translate("glyphary", "重命名(&R)"), this);
    rename_->setShortcut(Qt::Key_F2);
    // These shortcuts act only while focus is inside the pane, so F2 and Delete elsewhere in the
    // window are not taken.
    rename_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    delete_ = new QAction(QCoreApplication::translate("glyphary", "删除(&D)"), this);
    delete_->setShortcut(Qt::Key_Delete);
    delete_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(insert_, &QAction::triggered, this, &TfrmLibs::InsertLibraries);
    connect(newFolder_, &QAction::triggered, this, &TfrmLibs::NewFolder);
    connect(rename_, &QAction::triggered, this, &TfrmLibs::Rename);
    connect(delete_, &QAction::triggered, this, &TfrmLibs::Delete);
    // Added to the pane itself so that their shortcuts work.
    for (QAction* a : {insert_, newFolder_, rename_, delete_}) addAction(a);

    sendQueue_ = new TSendToQueue(this);
    auto* sendMenu = new QMenu(this);
    sendMail_ =
        sendMenu->addAction(QCoreApplication::translate("glyphary", "邮件接收者"), this, [this] { SendTo("email"); });
    sendDesktop_ = sendMenu->addAction(QCoreApplication::translate("glyphary", "桌面 (创建快捷方式)"), this,
                                       [this] { SendTo("desktop"); });
    sendDocuments_ =
        sendMenu->addAction(QCoreApplication::translate("glyphary", "我的文档"), this, [this] { SendTo("mydoc"); });
    sendRelease_ =
        sendMenu->addAction(QCoreApplication::translate("glyphary", "提交给作者"), this, [this] { SendTo("release"); });
    sendTo_ = new QAction(QCoreApplication::translate("glyphary", "发送到(&N)"), this);
    sendTo_->setMenu(sendMenu);
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    // The context menu lists the tree's own actions, in the order added below.
    tree_->setContextMenuPolicy(Qt::ActionsContextMenu);
    tree_->addActions({insert_, newFolder_, rename_, delete_, separator, sendTo_});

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
    // An open name editor is a line edit with focus somewhere inside the tree.
    return focus && tree_->isAncestorOf(focus) && qobject_cast<QLineEdit*>(focus);
}

TCatalogueNode* TfrmLibs::NodeOf(QTreeWidgetItem* item) const {
    return item ? catalogue_.FindNode(idOf(item)) : nullptr;
}

QTreeWidgetItem* TfrmLibs::ItemOf(const TCatalogueNode* node) const {
    if (!node) return nullptr;
    // Walks every item in the tree, so the cost grows with the size of the catalogue.
    for (QTreeWidgetItemIterator it(tree_); *it; ++it)
        if (idOf(*it) == node->Id()) return *it;
    return nullptr;
}

std::vector<TCatalogueNode*> TfrmLibs::SelectedNodes() const {
    std::vector<TCatalogueNode*> nodes;
    for (QTreeWidgetItem* item : tree_->selectedItems())
        if (TCatalogueNode* node = NodeOf(item)) nodes.push_back(node);
    return nodes;
}

void TfrmLibs::ShowCount(QTreeWidgetItem* item, const TCatalogueNode& node) const {
    // Folders show no count, and a count of zero is left blank.
    if (node.IsFolder()) return;
    const int count = node.Item()->IconCount;
    item->setText(1, count ? QString::number(count) : QString());
}

QTreeWidgetItem* TfrmLibs::MakeItem(TCatalogueNode& node) const {
    auto* item = new QTreeWidgetItem;
    item->setText(0, QString::fromStdString(node.Caption()));
    item->setData(0, kNodeRole, QVariant::fromValue<qulonglong>(node.Id()));
    // The root may be neither dragged nor renamed. Folders are editable and take drops, while
    // libraries are editable but are no drop targets.
    if (&node == catalogue_.Root()) {
        item->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
        item->setFlags(item->flags() & ~Qt::ItemIsDragEnabled);
    } else if (node.IsFolder()) {
        item->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    } else {
        item->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
        item->setFlags((item->flags() | Qt::ItemIsEditable) & ~Qt::ItemIsDropEnabled);
        item->setToolTip(0, QString::fromStdString(node.Item()->FileName));
        ShowCount(item, node);
    }
    return item;
}

void TfrmLibs::Fill(QTreeWidgetItem* parent, TCatalogueNode& node) {
    for (int i = 0; i < node.Count(); ++i) {
        TCatalogueNode& child = node.Children(i);
        QTreeWidgetItem* item = MakeItem(child);
        parent->addChild(item);
        // Folders are filled recursively, so the whole catalogue is built on each Reload.
        if (child.IsFolder()) Fill(item, child);
    }
}

TfrmLibs::ViewState TfrmLibs::SaveState() const {
    ViewState state;
    for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
        if ((*it)->isExpanded()) state.Expanded.insert(idOf(*it));
        if ((*it)->isSelected()) state.Selected.insert(idOf(*it));
    }
    state.Current = idOf(tree_->currentItem());
    state.Scroll = tree_->verticalScrollBar()->value();
    return state;
}

void TfrmLibs::RestoreState(const ViewState& state) {
    QTreeWidgetItem* current = nullptr;
    for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
        const qulonglong id = idOf(*it);
        (*it)->setExpanded(state.Expanded.contains(id));
        (*it)->setSelected(state.Selected.contains(id));
        if (id == state.Current) current = *it;
    }
    // NoUpdate makes the current item change without disturbing the selection just restored.
    if (current) tree_->setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
    // Set last, once the expansion above has fixed the tree's height.
    tree_->verticalScrollBar()->setValue(state.Scroll);
}

void TfrmLibs::Reload() {
    // Taken before clear, which would lose it.
    ViewState state = SaveState();
    {
        // Blocks itemSelectionChanged for each item cleared or restored; UpdateActions runs once
        // at the end instead.
        const QSignalBlocker quiet(tree_);
        tree_->clear();
        TCatalogueNode* root = catalogue_.Root();
        QTreeWidgetItem* item = MakeItem(*root);
        tree_->addTopLevelItem(item);
        Fill(item, *root);
        // A different root id means another catalogue. Its old state does not apply, so the view
        // starts with only the root expanded.
        if (root->Id() != shownRoot_) {
            // A catalogue just loaded: its root open on its folders and libraries.
            state = ViewState();
            state.Expanded.insert(root->Id());
            shownRoot_ = root->Id();
        }
        RestoreState(state);
    }
    UpdateActions();
}

void TfrmLibs::Reorder(QTreeWidgetItem* parent) {
    const TCatalogueNode* folder = NodeOf(parent);
    if (!folder || !folder->IsFolder()) return;
    // The children are compared with the catalogue's order by id, and nothing is done when they
    // already match.
    bool inOrder = parent->childCount() == folder->Count();
    for (int i = 0; inOrder && i < folder->Count(); ++i) inOrder = idOf(parent->child(i)) == folder->Children(i).Id();
    if (inOrder) return;
    const ViewState state = SaveState();
    {
        const QSignalBlocker quiet(tree_);
        QHash<qulonglong, QTreeWidgetItem*> items;
        // Existing items are kept together with their subtrees and reused by id, so open
        // subfolders keep their children.
        for (QTreeWidgetItem* item : parent->takeChildren()) items.insert(idOf(item), item);
        for (int i = 0; i < folder->Count(); ++i) {
            TCatalogueNode& child = folder->Children(i);
            QTreeWidgetItem* item = items.take(child.Id());
            // A node with no item yet gets a fresh one, with its subtree if it is a folder.
            if (!item) {
                item = MakeItem(child);
                if (child.IsFolder()) Fill(item, child);
            }
            parent->addChild(item);
        }
        // Items whose nodes are no longer in the folder are deleted.
        qDeleteAll(items);
        RestoreState(state);
    }
    UpdateActions();
}

void TfrmLibs::LibraryOpened(const std::string& path, int iconCount) {
    // The node just clicked is the current one; with several selected it need not be the first.
    QTreeWidgetItem* item = tree_->currentItem();
    // Falls back to the first selected item when the current one is not selected.
    if (!item || !item->isSelected()) {
        const QList<QTreeWidgetItem*> selected = tree_->selectedItems();
        item = selected.isEmpty() ? nullptr : selected.first();
    }
    TCatalogueNode* node = NodeOf(item);
    if (!node || node->IsFolder()) return;
    // The catalogue stores the path and count, which may move the library among its siblings, so
    // the parent is reordered.
    catalogue_.LibraryOpened(node, path, iconCount);
    ShowCount(item, *node);
    Reorder(item->parent());
}

void TfrmLibs::UpdateActions() {
    const auto nodes = SelectedNodes();
    const bool one = nodes.size() == 1;
    const TCatalogueNode* root = catalogue_.Root();
    insert_->setEnabled(one);
    newFolder_->setEnabled(one);
    rename_->setEnabled(one && nodes[0] != root);
    // Enabled for any selection that does not include the root.
    delete_->setEnabled(!nodes.empty() && std::find(nodes.begin(), nodes.end(), root) == nodes.end());
    const bool library = SelectedLibrary() != nullptr;
    sendTo_->setEnabled(library);
    for (QAction* a : {sendMail_, sendDesktop_, sendDocuments_}) a->setEnabled(library);
    // Sending to the release address also needs a non-empty submit address.
    sendRelease_->setEnabled(library && submitAddress_ && !submitAddress_().isEmpty());
}

TCatalogueNode* TfrmLibs::SelectedLibrary() const {
    const auto nodes = SelectedNodes();
    // Only a single selected node that is a library counts; a folder or several nodes give null.
    return nodes.size() == 1 && !nodes[0]->IsFolder() ? nodes[0] : nullptr;
}

void TfrmLibs::SendTo(const QString& kind) {
    const TCatalogueNode* node = SelectedLibrary();
    if (!node) return;
    // The worker gets copies: the node may be gone before it runs.
    sendQueue_->Send(kind, QString::fromStdString(node->Item()->FileName), QString::fromStdString(node->Caption()),
                     submitAddress_ ? submitAddress_() : QString());
}

void TfrmLibs::Show(const TCatalogueResult& result) {
    if (!result.Message.empty())
        QMessageBox::information(this, QCoreApplication::translate("glyphary", "晶墨 4.0"),
                                 QString::fromStdString(result.Message));
}

void TfrmLibs::OpenClicked(QTreeWidgetItem* item) {
    const TCatalogueNode* clicked = NodeOf(item);
    if (!clicked || clicked->IsFolder()) return;
    // Opened once the click is handled: the open may save a library into the catalogue and so
    // rebuild the tree under the item clicked.
    const qulonglong id = clicked->Id();
    QMetaObject::invokeMethod(
        this,
        [this, id] {
            TCatalogueNode* node = catalogue_.FindNode(id);
            // A successful open ends here. On failure the node is looked up again, since the open
            // may have changed the catalogue.
            if (!node || node->IsFolder() || openLibrary_(node->Item()->FileName)) return;
            node = catalogue_.FindNode(id);
            if (!node) return;
            const QString name = QFileInfo(QString::fromStdString(node->Item()->FileName)).completeBaseName();
            if (QMessageBox::question(
                    this, QCoreApplication::translate("glyphary", "晶墨 4.0"),
                    QCoreApplication::translate("glyphary", "您确认要将图标库 [%1] 从列表中删除吗?").arg(name),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel) == QMessageBox::Yes) {
                catalogue_.Delete({node}, false);
                Reload();
            }
        },
        Qt::QueuedConnection);
}

void TfrmLibs::InsertLibraries() {
    const QStringList files =
        QFileDialog::getOpenFileNames(this, QCoreApplication::translate("glyphary", "插入已存在的图标库"), QString(),
                                      QCoreApplication::translate("glyphary", "图标库 (*.ICL *.icl)"));
    // The single selected node is the insert target; none or several selected inserts nothing.
    if (files.isEmpty() || SelectedNodes().size() != 1) return;
    std::vector<std::string> paths;
    for (const QString& f : files) paths.push_back(f.toStdString());
    Show(catalogue_.InsertLibraries(paths, SelectedNodes()[0]));
    // The catalogue is saved straight after inserting; other changes here leave saving to the
    // catalogue.
    catalogue_.SaveCatalogue();
    Reload();
}

void TfrmLibs::NewFolder() {
    if (SelectedNodes().size() != 1) return;
    TCatalogueNode* selected = SelectedNodes()[0];
    bool ok = false;
    const QString name = QInputDialog::getText(this, QCoreApplication::translate("glyphary", "输入!"),
                                               QCoreApplication::translate("glyphary", "新的目录名称:"),
                                               QLineEdit::Normal, QString(), &ok);
    // A blank or whitespace-only name, or a cancelled dialog, creates nothing.
    if (!ok || name.trimmed().isEmpty()) return;
    Show(catalogue_.NewFolder(selected, name.toStdString()));
    Reload();
}

void TfrmLibs::Rename() {
    QList<QTreeWidgetItem*> items = tree_->selectedItems();
    // Starts the in-place editor on a single selected node that is not the root.
    if (items.size() == 1 && NodeOf(items[0]) != catalogue_.Root()) tree_->editItem(items[0], 0);
}

void TfrmLibs::CommitRename(qulonglong id, const QString& text) {
    TCatalogueNode* node = catalogue_.FindNode(id);
    QTreeWidgetItem* item = ItemOf(node);
    // A node that is gone has no item, and unchanged text needs no rename.
    if (!item || text == QString::fromStdString(node->Caption())) return;
    const TCatalogueResult result = catalogue_.Rename(node, text.toStdString());
    if (result.Ok) {
        // The caption is taken from the catalogue, which may differ from the typed text. A
        // library's tooltip is refreshed because its file name may change with it.
        item->setText(0, QString::fromStdString(node->Caption()));
        if (!node->IsFolder()) item->setToolTip(0, QString::fromStdString(node->Item()->FileName));
        Reorder(item->parent());
        return;
    }
    // A refusal without a message leaves the old caption and closes the editor.
    if (result.Message.empty()) return;
    Show(result);
    // The name stays in the editor so that it can be put right.
    if (QTreeWidgetItem* again = ItemOf(catalogue_.FindNode(id))) {
        names_->Retry(text);
        tree_->editItem(again, 0);
    }
}

void TfrmLibs::Delete() {
    const auto nodes = SelectedNodes();
    // Repeats UpdateActions' rule, since the shortcut can fire without the action being enabled.
    if (nodes.empty() || std::find(nodes.begin(), nodes.end(), catalogue_.Root()) != nodes.end()) return;
    bool deleteFiles = false;
    if (!confirmDelete(this, QString::fromStdString(catalogue_.DeleteQuestion(nodes)), deleteFiles)) return;
    Show(catalogue_.Delete(nodes, deleteFiles));
    Reload();
}

void TfrmLibs::MoveDropped(QTreeWidgetItem* target) {
    TCatalogueNode* node = NodeOf(target);
    if (!node) return;
    // The whole selection is moved under the target node; the catalogue decides what the move may
    // do.
    Show(catalogue_.Move(SelectedNodes(), node));
    Reload();
}

void TfrmLibs::SortBy(int column) {
    // Accepts only columns for which descending_ holds a direction.
    if (column < 0 || column >= static_cast<int>(descending_.size())) return;
    if (column == sortColumn_)
        descending_[static_cast<std::size_t>(column)] = !descending_[static_cast<std::size_t>(column)];
    sortColumn_ = column;
    const bool descending = descending_[static_cast<std::size_t>(column)];
    // Column 1 sorts by icon count and any other by name.
    catalogue_.SetSortOrder(column == 1 ? TLibraryCatalogue::kByIconCount : TLibraryCatalogue::kByName, descending);
    tree_->header()->setSortIndicatorShown(true);
    tree_->header()->setSortIndicator(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    // The tree is rebuilt in the catalogue's new order.
    Reload();
}

}  // namespace glyphary
