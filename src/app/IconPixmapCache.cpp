/*
 * Keeps decoded icon images as pixmaps in a map keyed by image bytes and device size, next to a
 * list of keys ordered by use. Get either moves a hit to the front of the list, or decodes,
 * inserts at the front and trims from the back until the byte estimate fits the budget.
 */
#include "IconPixmapCache.h"

#include <QImage>
#include <functional>

#include "core/PixelEngine.h"

namespace glyphary {

namespace {

// An estimate of 4 bytes a pixel plus 64: a 32x32 pixmap counts 4160.
std::int64_t pixmapBytes(const QPixmap& pixmap) { return std::int64_t(pixmap.width()) * pixmap.height() * 4 + 64; }

}  // namespace

std::size_t TIconPixmapCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<const void*>()(k.data);
    h ^= k.size + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h ^= static_cast<std::size_t>(k.width) << 16 ^ static_cast<std::size_t>(k.height);
    return h;
}

TIconPixmapCache::TIconPixmapCache(std::int64_t budgetBytes) : budget_(budgetBytes) {}

const QPixmap& TIconPixmapCache::Get(const TKvIcon& icon, int index, QSize size, qreal pixelRatio) {
    static const QPixmap none;
    if (index < 0 || index >= icon.ImageCount() || size.isEmpty()) return none;
    const TImageBlock& block = icon.Resource().entries[static_cast<std::size_t>(index)].Data;
    // Keys use device pixels: 32x32 at ratio 1.5 becomes 48x48, an entry separate from the one at
    // ratio 1.
    const QSize device = (QSizeF(size) * pixelRatio).toSize();
    const Key key{block.bytes().data(), block.size(), device.width(), device.height()};
    auto found = entries_.find(key);
    if (found != entries_.end()) {
        // splice moves the node without invalidating the iterator the entry keeps.
        recent_.splice(recent_.begin(), recent_, found->second.use);
        return found->second.pixmap;
    }
    recent_.push_front(key);
    Entry& entry = entries_[key];
    entry.block = block;
    entry.pixmap = decode(block, device, pixelRatio);
    entry.use = recent_.begin();
    ++decodes_;
    bytes_ += pixmapBytes(entry.pixmap);
    trim();
    return entry.pixmap;
}

QPixmap TIconPixmapCache::decode(const TImageBlock& block, QSize device, qreal pixelRatio) {
    RgbaImage rgba;
    if (!kvicon::DecodeIconImage(block.bytes(), rgba) || rgba.empty()) return {};
    QImage image = QImage(rgba.pixels.data(), rgba.width, rgba.height, rgba.width * 4, QImage::Format_RGBA8888)
                       .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.size() != device) {
        // Enlarging by a whole factor repeats pixels, so icon art stays crisp instead of blurred.
        const bool whole = device.width() % image.width() == 0 && device.height() % image.height() == 0 &&
                           device.width() / image.width() == device.height() / image.height();
        image = image.scaled(device, Qt::IgnoreAspectRatio, whole ? Qt::FastTransformation : Qt::SmoothTransformation);
    }
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    // The ratio makes the pixmap draw at `size` layout pixels.
    pixmap.setDevicePixelRatio(pixelRatio);
    return pixmap;
}

void TIconPixmapCache::trim() {
    // The newest entry always stays: it is about to be drawn.
    while (bytes_ > budget_ && recent_.size() > 1) {
        // The back key always has an entry, since the list and the map gain and lose keys
        // together.
        auto oldest = entries_.find(recent_.back());
        bytes_ -= pixmapBytes(oldest->second.pixmap);
        entries_.erase(oldest);
        recent_.pop_back();
    }
}

void TIconPixmapCache::Clear() {
    entries_.clear();
    recent_.clear();
    bytes_ = 0;
}

}  // namespace glyphary
