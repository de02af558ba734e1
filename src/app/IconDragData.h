#pragma once
// The icons of a drag-out, offered as a list of .ico files. The files are written only when a
// drop target first asks for the list, into the folder the view keeps for this drag.
#include <QMimeData>
#include <QStringList>
#include <memory>
#include <vector>

#include "core/Icon.h"

namespace glyphary {

class TIconDragData : public QMimeData {
    Q_OBJECT
public:
    // `icons` are copies: the drag may outlive changes to the library.
    TIconDragData(std::vector<std::unique_ptr<TKvIcon>> icons, QString folder);

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;
    // The paths written so far; empty until a target asked for the data.
    const QStringList& Files() const { return files_; }

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    void writeFiles() const;

    std::vector<std::unique_ptr<TKvIcon>> icons_;
    QString folder_;
    mutable bool written_ = false;
    mutable QStringList files_;
};

}  // namespace glyphary
