#pragma once
// Icon images decoded once and kept as pixmaps of the size they are drawn at, so that painting
// and scrolling a large library only copies pixels. Entries are keyed by the image block's bytes
// and hold a share of them: blocks copy themselves before a change while shared, so a key can
// never come to mean other pixels. The least recently used entries go past the byte budget.
#include <QPixmap>
#include <QSize>
#include <cstdint>
#include <list>
#include <unordered_map>

#include "core/Icon.h"

namespace glyphary {

class TIconPixmapCache {
public:
    explicit TIconPixmapCache(std::int64_t budgetBytes = std::int64_t(128) << 20);

    // Image `index` of `icon` drawn at `size` layout pixels on a screen of `pixelRatio` device
    // pixels per layout pixel; a null pixmap when the image cannot be decoded.
    const QPixmap& Get(const TKvIcon& icon, int index, QSize size, qreal pixelRatio = 1);
    void Clear();

    int Count() const { return static_cast<int>(entries_.size()); }
    int Decodes() const { return decodes_; }

private:
    struct Key {
        const std::uint8_t* data;
        std::size_t size;
        int width, height;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        TImageBlock block;  // keeps the bytes, and so the key, alive
        QPixmap pixmap;
        std::list<Key>::iterator use;
    };

    static QPixmap decode(const TImageBlock& block, QSize size, qreal pixelRatio);
    void trim();

    std::int64_t budget_;
    std::int64_t bytes_ = 0;
    int decodes_ = 0;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::list<Key> recent_;  // most recently used first
};

}  // namespace glyphary
