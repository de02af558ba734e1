#include "IconDragData.h"

#include <QUrl>

namespace glyphary {

namespace {
const QString kUriList = QStringLiteral("text/uri-list");
}

TIconDragData::TIconDragData(std::vector<std::unique_ptr<TKvIcon>> icons, QString folder)
    : icons_(std::move(icons)), folder_(std::move(folder)) {}

QStringList TIconDragData::formats() const { return {kUriList}; }

bool TIconDragData::hasFormat(const QString& mimeType) const { return mimeType == kUriList; }

QVariant TIconDragData::retrieveData(const QString& mimeType, QMetaType /*type*/) const {
    if (mimeType != kUriList) return {};
    writeFiles();
    QVariantList urls;
    for (const QString& file : files_) urls.append(QUrl::fromLocalFile(file));
    return urls;
}

void TIconDragData::writeFiles() const {
    if (written_) return;
    written_ = true;
    const std::string folder = folder_.toStdString();
    int serial = 0;
    for (const auto& icon : icons_) {
        // Each file is written before the next name is chosen, so equal names get numbers.
        const std::string name = MakeExportFileName(*icon, folder, "Icon", -1, ++serial, "ico");
        if (icon->SaveToIcoFile(name, false, 0, 0)) files_.append(QString::fromStdString(name));
    }
}

}  // namespace glyphary
