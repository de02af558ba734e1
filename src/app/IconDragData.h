#pragma once
// The icons of a drag-out, offered as a list of .ico files. The names are handed to any target
// that looks; the icons are written into them only once the drop has happened, and the files are
// removed with the data.
#include <QMimeData>
#include <QStringList>

#include "library/DragOutFiles.h"

namespace glyphary {

class TIconDragData : public QMimeData {
    Q_OBJECT
public:
    TIconDragData(std::vector<TDragOutFiles::Item> items, const QString& folder);

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;
    // The user let go over a target: the next read of the list writes the files.
    void SetDropped() { dropped_ = true; }

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    mutable TDragOutFiles files_;
    bool dropped_ = false;
};

// Tells the data of a running drag when the user lets go. On X11 the release of the button is
// the drop, and the drag's own filter swallows it: this filter goes in once the drag loop runs,
// so that it sees the release first. Elsewhere the platform keeps the pointer, and the files are
// written at the first read.
class TDropWatcher : public QObject {
public:
    explicit TDropWatcher(TIconDragData* data);
    ~TDropWatcher() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TIconDragData* data_;
};

}  // namespace glyphary
