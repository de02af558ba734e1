/*
 * Caches caption widths and prepared layouts for one font at a time, keyed by the caption's UTF-8
 * bytes. Every public call first goes through use. use empties both tables when the font changes,
 * when nothing has been measured yet, or when the two tables together reach kMaxTexts entries. A
 * reference returned by Get should therefore not be kept past the next call on the cache.
 */
#include "CaptionTextCache.h"

#include <QFontMetrics>

namespace glyphary {

namespace {

constexpr qsizetype kMaxTexts = 50000;

// A key that borrows the bytes, for looking up without copying them.
QByteArray borrowed(std::string_view utf8) {
    return QByteArray::fromRawData(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace

void TCaptionTextCache::use(const QFont& font) {
    // A lineHeight_ of zero means nothing has been measured yet, so the first call always sets up
    // the font.
    if (lineHeight_ > 0 && font == font_ && texts_.size() + widths_.size() < kMaxTexts) return;
    font_ = font;
    lineHeight_ = QFontMetrics(font).height();
    texts_.clear();
    widths_.clear();
}

int TCaptionTextCache::LineHeight(const QFont& font) {
    use(font);
    return lineHeight_;
}

int TCaptionTextCache::Width(std::string_view utf8, const QFont& font) {
    use(font);
    const QByteArray key = borrowed(utf8);
    // A laid-out entry already carries its width, so Width looks in texts_ before measuring.
    if (auto text = texts_.constFind(key); text != texts_.constEnd()) return text->width;
    if (auto width = widths_.constFind(key); width != widths_.constEnd()) return *width;
    const int width = QFontMetrics(font).horizontalAdvance(QString::fromUtf8(key));
    // The borrowed key only points into the caller's bytes, so the stored key is an owned copy.
    widths_.insert(QByteArray(utf8.data(), static_cast<qsizetype>(utf8.size())), width);
    return width;
}

const TCaptionTextCache::Text& TCaptionTextCache::Get(std::string_view utf8, const QFont& font) {
    use(font);
    auto found = texts_.constFind(borrowed(utf8));
    if (found != texts_.constEnd()) return *found;
    const QByteArray key(utf8.data(), static_cast<qsizetype>(utf8.size()));
    Text text;
    const QString string = QString::fromUtf8(key);
    text.layout.setText(string);
    text.layout.setTextFormat(Qt::PlainText);
    text.layout.setPerformanceHint(QStaticText::AggressiveCaching);
    text.layout.prepare(QTransform(), font);
    text.width = QFontMetrics(font).horizontalAdvance(string);
    // insert hands back the stored entry, so the returned reference is to the table's copy, not
    // the local one.
    return *texts_.insert(key, std::move(text));
}

}  // namespace glyphary
