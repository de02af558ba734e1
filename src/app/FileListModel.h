#pragma once
// The rows of the file pane's list: file name with its small icon and tick, type name and icon
// count. Rows arrive in batches from a scan and keep their arrival order until the list is
// sorted; counts arrive later, addressed by arrival position.
#include <QAbstractTableModel>
#include <QHash>
#include <QIcon>
#include <string>
#include <vector>

#include "acquire/FileListSort.h"

namespace glyphary {

class TFileListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TFileListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void Clear();
    // Appends unticked rows, in the order given.
    void AppendRows(const std::vector<std::string>& names);
    // Counts of the rows that arrived at positions first, first + 1, ...
    void SetIconCounts(int first, const std::vector<int>& counts);
    // Sorts the rows as they are now; rows arriving later are appended unsorted.
    void Sort(const TFileSort& sort);

    void ToggleChecked(int row);
    void SetAllChecked();
    void InvertChecked();
    bool IsChecked(int row) const;
    // The names of the ticked rows, in list order.
    std::vector<std::string> TickedNames() const;
    std::string Name(int row) const;
    // 0 while the row has not been counted yet.
    int IconCount(int row) const;

private:
    struct FileType {
        QString name;
        std::string utf8;
        QIcon icon;
    };
    struct Row {
        std::string name;
        int type = 0;
        int count = 0;
        bool checked = false;
    };
    int TypeOf(const std::string& name);
    const Row& At(int row) const { return rows_[static_cast<std::size_t>(order_[static_cast<std::size_t>(row)])]; }
    Row& At(int row) { return rows_[static_cast<std::size_t>(order_[static_cast<std::size_t>(row)])]; }
    void CheckedChanged(int first, int last);

    std::vector<Row> rows_;   // in arrival order
    std::vector<int> order_;  // list position -> arrival position
    std::vector<FileType> types_;
    QHash<QString, int> typeByExtension_;
};

}  // namespace glyphary
