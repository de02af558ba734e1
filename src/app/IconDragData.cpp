/*
 * Offers a drag-out's icons to drop targets only as a text/uri-list of local files. TIconDragData
 * reaches the files through a mutable TDragOutFiles inside the const retrieveData. TDropWatcher
 * sets its dropped flag at once off xcb, or on the first left-button release its application-wide
 * filter sees.
 */
#include "IconDragData.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>

namespace glyphary {

namespace {
const QString kUriList = QStringLiteral("text/uri-list");
}

TIconDragData::TIconDragData(std::vector<TDragOutFiles::Item> items, const QString& folder)
    : files_(std::move(items), folder.toStdString()) {}

QStringList TIconDragData::formats() const { return {kUriList}; }

bool TIconDragData::hasFormat(const QString& mimeType) const { return mimeType == kUriList; }

QVariant TIconDragData::retrieveData(const QString& mimeType, QMetaType /*type*/) const {
    if (mimeType != kUriList) return {};
    const std::vector<std::string>& names = files_.GenerateTempFiles();
    // Names come on every read; the copy step runs only after SetDropped.
    if (dropped_) files_.CopyTempFiles();
    QVariantList urls;
    for (const std::string& name : names) urls.append(QUrl::fromLocalFile(QString::fromStdString(name)));
    return urls;
}

TDropWatcher::TDropWatcher(TIconDragData* data) : data_(data) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        data_->SetDropped();
        return;
    }
    QTimer::singleShot(0, this, [this] { qApp->installEventFilter(this); });
}

TDropWatcher::~TDropWatcher() { qApp->removeEventFilter(this); }

bool TDropWatcher::eventFilter(QObject* /*watched*/, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        data_->SetDropped();
    // False lets the release go on to the drag itself.
    return false;
}

}  // namespace glyphary
