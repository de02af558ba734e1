/*
 * Serves the file pane's rows to a Qt table view in three columns: name with icon and tick, type
 * name, and icon count. Each row is stored once in rows_ in arrival order, and order_ maps each
 * list position to its row. Sorting therefore only permutes order_, while SetIconCounts keeps
 * addressing rows by arrival position. File types are built once per lower-cased extension and
 * shared by index. Ticks change only through the toggle and bulk methods, and each of these emits
 * dataChanged for the check-state role of column 0.
 */
#include "FileListModel.h"

#include <QCoreApplication>
#include <QFileIconProvider>
#include <QMimeDatabase>
#include <algorithm>
#include <numeric>

#include "core/PathNames.h"

namespace glyphary {

namespace {

// headerData indexes this by section, so its entries must stay in column order: name, type, count.
const char* const kHeaders[] = {QT_TRANSLATE_NOOP("glyphary", "文件名称"), QT_TRANSLATE_NOOP("glyphary", "文件类型"),
                                QT_TRANSLATE_NOOP("glyphary", "图标数")};

}  // namespace

TFileListModel::TFileListModel(QObject* parent) : QAbstractTableModel(parent) {}

int TFileListModel::rowCount(const QModelIndex& parent) const {
    // A flat table: any valid parent gets no rows, so views never look for children.
    return parent.isValid() ? 0 : static_cast<int>(order_.size());
}

int TFileListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 3; }

Qt::ItemFlags TFileListModel::flags(const QModelIndex& index) const {
    // Not user-checkable: a click anywhere on a row ticks it, through the pane, exactly once.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

QVariant TFileListModel::data(const QModelIndex& index, int role) const {
    // Only the row needs a range check here; the switch below answers nothing for an unknown
    // column.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const Row& row = At(index.row());
    // row.type is the index TypeOf returned when the row was appended, so it is always valid in
    // types_.
    const FileType& type = types_[static_cast<std::size_t>(row.type)];
    switch (index.column()) {
        case kFileColumnName:
            if (role == Qt::DisplayRole) return QString::fromStdString(row.name);
            if (role == Qt::DecorationRole) return type.icon;
            if (role == Qt::CheckStateRole) return row.checked ? Qt::Checked : Qt::Unchecked;
            break;
        case kFileColumnType:
            if (role == Qt::DisplayRole) return type.name;
            break;
        case kFileColumnCount:
            // A count of 0 shows an empty cell rather than "0", so an uncounted row and a row
            // counted as 0 look the same.
            if (role == Qt::DisplayRole) return row.count > 0 ? QString::number(row.count) : QString();
            break;
        default: break;
    }
    return {};
}

QVariant TFileListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 3)
        return QCoreApplication::translate("glyphary", kHeaders[section]);
    return {};
}

// Returns an index into types_ and adds a new entry the first time an extension is seen; "A.ICO"
// and "b.ico" both look up "ico" and share one entry.
int TFileListModel::TypeOf(const std::string& name) {
    // Type names and icons go by extension: looking each file up on its own would cost a
    // folder of thousands of files far more, for the same answers.
    const QString extension = QString::fromStdString(extensionOf(name)).toLower();
    const auto found = typeByExtension_.constFind(extension);
    if (found != typeByExtension_.constEnd()) return *found;
    // Static: built on first use and then shared by every model and call.
    static const QMimeDatabase mimes;
    static const QFileIconProvider icons;
    const QMimeType mime = mimes.mimeTypeForFile(QString::fromStdString(name), QMimeDatabase::MatchExtension);
    FileType type;
    // With no MIME type known for the extension, the name is made from the extension itself: "xyz"
    // becomes "XYZ" followed by the translated " 文件".
    if (mime.isDefault())
        type.name = extension.toUpper() + QCoreApplication::translate("glyphary", " 文件");
    else
        type.name = mime.comment();
    type.utf8 = type.name.toStdString();
    // The icon falls back in steps: the theme icon for the MIME type, then its generic icon, then
    // the provider's plain file icon.
    type.icon = QIcon::fromTheme(mime.iconName(),
                                 QIcon::fromTheme(mime.genericIconName(), icons.icon(QAbstractFileIconProvider::File)));
    types_.push_back(std::move(type));
    // The new entry's index is size minus one, and it is cached before being returned so later
    // files with this extension skip the lookup.
    typeByExtension_.insert(extension, static_cast<int>(types_.size()) - 1);
    return static_cast<int>(types_.size()) - 1;
}

// Only rows and order are reset; types_ and the extension cache stay, so a rescan of a similar
// folder reuses them.
void TFileListModel::Clear() {
    beginResetModel();
    rows_.clear();
    order_.clear();
    endResetModel();
}

void TFileListModel::AppendRows(const std::vector<std::string>& names) {
    if (names.empty()) return;
    const int first = rowCount();
    // The inserted range is first to first + n - 1: with 10 rows and 3 names, rows 10 to 12. New
    // rows go to the end of order_ even after a sort.
    beginInsertRows({}, first, first + static_cast<int>(names.size()) - 1);
    for (const std::string& name : names) {
        // A row's arrival index is rows_.size() before the push, so order_ and rows_ grow
        // together.
        order_.push_back(static_cast<int>(rows_.size()));
        rows_.push_back({name, TypeOf(name)});
    }
    endInsertRows();
}

// first is an arrival position, so it indexes rows_ directly rather than through order_. Counts
// past the last row are dropped, and a negative first drops them all.
void TFileListModel::SetIconCounts(int first, const std::vector<int>& counts) {
    bool any = false;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        const std::size_t at = static_cast<std::size_t>(first) + i;
        if (first < 0 || at >= rows_.size()) break;
        rows_[at].count = counts[i];
        any = true;
    }
    // After a sort the rows counted are spread over the list: the view repaints what it shows.
    if (any) emit dataChanged(index(0, kFileColumnCount), index(rowCount() - 1, kFileColumnCount), {Qt::DisplayRole});
}

// Persistent indexes, such as the view's current and selected rows, must follow their rows. Each
// row's arrival position is noted, order_ is sorted, and each index is moved to its row's new list
// position.
void TFileListModel::Sort(const TFileSort& sort) {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<int> arrivals;
    for (const QModelIndex& i : before) arrivals.push_back(order_[static_cast<std::size_t>(i.row())]);
    auto key = [this](int arrival) {
        const Row& r = rows_[static_cast<std::size_t>(arrival)];
        return TFileRowKey{r.name, types_[static_cast<std::size_t>(r.type)].utf8, r.count};
    };
    // Stable: rows with equal keys keep their current relative order.
    std::stable_sort(order_.begin(), order_.end(),
                     [&](int a, int b) { return CompareFileRows(key(a), key(b), sort) < 0; });
    std::vector<int> position(order_.size());
    // position inverts order_: for order_ {2, 0, 1}, position becomes {1, 2, 0}, so arrival 2 sits
    // at list row 0.
    for (std::size_t i = 0; i < order_.size(); ++i) position[static_cast<std::size_t>(order_[i])] = static_cast<int>(i);
    QModelIndexList after;
    for (std::size_t i = 0; i < arrivals.size(); ++i)
        after.push_back(index(position[static_cast<std::size_t>(arrivals[i])], before[static_cast<int>(i)].column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void TFileListModel::CheckedChanged(int first, int last) {
    // The tick lives in column 0 only, so only that column is reported.
    if (first <= last) emit dataChanged(index(first, 0), index(last, 0), {Qt::CheckStateRole});
}

void TFileListModel::ToggleChecked(int row) {
    if (row < 0 || row >= rowCount()) return;
    // row is a list position; At maps it through order_ to the stored row.
    At(row).checked = !At(row).checked;
    CheckedChanged(row, row);
}

void TFileListModel::SetAllChecked() {
    for (Row& r : rows_) r.checked = true;
    // With no rows the range is 0 to -1, and CheckedChanged emits nothing.
    CheckedChanged(0, rowCount() - 1);
}

void TFileListModel::InvertChecked() {
    for (Row& r : rows_) r.checked = !r.checked;
    CheckedChanged(0, rowCount() - 1);
}

bool TFileListModel::IsChecked(int row) const { return row >= 0 && row < rowCount() && At(row).checked; }
// row must be a valid list position: unlike IsChecked, Name and IconCount index without checking.
std::string TFileListModel::Name(int row) const { return At(row).name; }
int TFileListModel::IconCount(int row) const { return At(row).count; }

// Walks order_, so the names come in the order the list shows, sorted or not.
std::vector<std::string> TFileListModel::TickedNames() const {
    std::vector<std::string> names;
    for (int arrival : order_)
        if (rows_[static_cast<std::size_t>(arrival)].checked)
            names.push_back(rows_[static_cast<std::size_t>(arrival)].name);
    return names;
}

}  // namespace glyphary
