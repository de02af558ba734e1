#include "CaptionTextCache.h"

#include <QFontMetrics>

namespace {
constexpr qsizetype kMaxTexts = 50000;
}

void TCaptionTextCache::use(const QFont& font) {
    if (lineHeight_ > 0 && font == font_ && texts_.size() < kMaxTexts) return;
    font_ = font;
    lineHeight_ = QFontMetrics(font).height();
    texts_.clear();
}

int TCaptionTextCache::LineHeight(const QFont& font) {
    use(font);
    return lineHeight_;
}

const TCaptionTextCache::Text& TCaptionTextCache::Get(std::string_view utf8, const QFont& font) {
    use(font);
    // Looked up without copying the bytes; only a new caption is copied into the cache.
    auto found = texts_.constFind(QByteArray::fromRawData(utf8.data(), static_cast<qsizetype>(utf8.size())));
    if (found != texts_.constEnd()) return *found;
    const QByteArray key(utf8.data(), static_cast<qsizetype>(utf8.size()));
    Text text;
    const QString string = QString::fromUtf8(key);
    text.layout.setText(string);
    text.layout.setTextFormat(Qt::PlainText);
    text.layout.setPerformanceHint(QStaticText::AggressiveCaching);
    text.layout.prepare(QTransform(), font);
    text.width = QFontMetrics(font).horizontalAdvance(string);
    return *texts_.insert(key, std::move(text));
}
