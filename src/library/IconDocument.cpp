#include "IconDocument.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "core/EngineText.h"
#include "core/Gbk.h"
#include "core/IconFormatNames.h"

namespace glyphary {

namespace {

constexpr int kImageGap = 5;       // between the images of one cell
constexpr int kCaptionMargin = 5;  // left and right of the separator and caption
constexpr int kCaptionArea = 24;   // separator line and caption at the bottom of a cell
constexpr int kCaptionTop = 22;    // caption top, measured from the cell bottom
constexpr int kImageTop = 2;       // images start this far below the cell top

// Names compare with ASCII letters folded to upper case and every other byte by value.
int compareNames(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        auto ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
        if (ca >= 'a' && ca <= 'z') ca = static_cast<unsigned char>(ca - 'a' + 'A');
        if (cb >= 'a' && cb <= 'z') cb = static_cast<unsigned char>(cb - 'a' + 'A');
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool hasImageOfFormat(const TKvIcon& icon, const ImageFormat& format) {
    for (int k = 0; k < icon.ImageCount(); ++k)
        if (icon.Format(k) == format) return true;
    return false;
}

// The text with characters taken out of its middle for an ellipsis until it fits in
// `available` pixels; as many characters are kept before the ellipsis as after it, or one more.
// Names of one library often differ only at their ends ("shell32 12", "shell32 13"), which a
// cut at the end would make alike. Empty when not even the ellipsis fits.
std::string elideMiddle(TKvCanvas& canvas, const std::string& text, int available) {
    static constexpr std::string_view kEllipsis = "\u2026";
    std::vector<std::size_t> starts;  // byte offset of every character
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    const std::size_t count = starts.size();
    auto offset = [&](std::size_t character) { return character < count ? starts[character] : text.size(); };
    auto keeping = [&](std::size_t kept) {
        std::string out = text.substr(0, offset((kept + 1) / 2));
        out += kEllipsis;
        out += text.substr(offset(count - kept / 2));
        return out;
    };
    if (count == 0 || canvas.TextExtent(keeping(0)).width > available) return {};
    // Widths grow with every character kept: search for the most that fit.
    std::size_t low = 0, high = count - 1;
    while (low < high) {
        const std::size_t middle = (low + high + 1) / 2;
        if (canvas.TextExtent(keeping(middle)).width <= available)
            low = middle;
        else
            high = middle - 1;
    }
    return keeping(low);
}

}  // namespace

void TGyIconList2::SetIconList(TKvIconList* list) {
    formats_.clear();
    items_.clear();
    selectedCount_ = 0;
    deletedIcons_.Clear();
    iconList_ = list;
    if (iconList_) AddItems(0, iconList_->Count() - 1);
    RebuildFormats();
}

void TGyIconList2::AddItems(int first, int last) {
    if (!iconList_) return;
    last = std::min(last, iconList_->Count() - 1);
    for (int i = std::max(first, 0); i <= last; ++i) items_.push_back({&iconList_->Items(i), false});
}

void TGyIconList2::Rebuild(TGySortMode order) {
    items_.clear();
    selectedCount_ = 0;
    if (!iconList_) return;
    AddItems(0, iconList_->Count() - 1);
    // A stable sort gives what inserting one icon after the other at its place gives, without
    // the quadratic search.
    std::stable_sort(items_.begin(), items_.end(), [&](const TGyIconItem& a, const TGyIconItem& b) {
        return belongsBefore(*a.Icon, *b.Icon, order);
    });
}

void TGyIconList2::InsertItem(int listIndex, TGySortMode order) {
    if (!iconList_ || listIndex < 0 || listIndex >= iconList_->Count()) return;
    TKvIcon& icon = iconList_->Items(listIndex);
    auto place = std::find_if(items_.begin(), items_.end(),
                              [&](const TGyIconItem& item) { return belongsBefore(icon, *item.Icon, order); });
    items_.insert(place, {&icon, false});
}

bool TGyIconList2::belongsBefore(const TKvIcon& newIcon, const TKvIcon& other, TGySortMode order) const {
    switch (order) {
        case smName: return compareNames(other.Name(), newIcon.Name()) > 0;
        case smImageCount: return other.ImageCount() < newIcon.ImageCount();
        case smFormat: return viewMode_ == vmSpecies && hasChosenFormat(newIcon) && !hasChosenFormat(other);
        case smNone: break;
    }
    return false;
}

bool TGyIconList2::hasChosenFormat(const TKvIcon& icon) const {
    return icon.HasSize(formatWidth_, formatHeight_) && icon.HasBitCount(formatBits_);
}

void TGyIconList2::RebuildFormats() {
    formats_.clear();
    if (!iconList_) return;
    for (int i = 0; i < iconList_->Count(); ++i) {
        const TKvIcon& icon = iconList_->Items(i);
        for (int k = 0; k < icon.ImageCount(); ++k) {
            const ImageFormat f = icon.Format(k);
            const TGyIconFormat format{static_cast<std::uint16_t>(f.width), static_cast<std::uint16_t>(f.height),
                                       static_cast<std::uint16_t>(f.bitCount)};
            if (std::find(formats_.begin(), formats_.end(), format) == formats_.end()) formats_.push_back(format);
        }
    }
}

void TGyIconList2::SetViewMode(int mode, int width, int height, int bitCount) {
    viewMode_ = mode;
    formatWidth_ = static_cast<std::uint16_t>(width);
    formatHeight_ = static_cast<std::uint16_t>(height);
    formatBits_ = static_cast<std::uint16_t>(bitCount);
}

std::vector<int> TGyIconList2::GetSelectedIndices() const {
    std::vector<int> indices;
    if (selectedCount_ == 0 || !iconList_) return indices;
    // One map instead of a search of the list per selected icon: selections run to the size of
    // the library.
    std::unordered_map<const TKvIcon*, int> position;
    position.reserve(static_cast<std::size_t>(iconList_->Count()));
    for (int i = iconList_->Count() - 1; i >= 0; --i) position[&iconList_->Items(i)] = i;
    indices.reserve(static_cast<std::size_t>(selectedCount_));
    for (const TGyIconItem& item : items_) {
        if (!item.Selected) continue;
        auto found = position.find(item.Icon);
        if (found != position.end()) indices.push_back(found->second);
    }
    return indices;
}

bool TGyIconList2::GetSelected(int index) const {
    return index >= 0 && index < GetCount() && items_[static_cast<std::size_t>(index)].Selected;
}

void TGyIconList2::SetSelected(int index, bool value) {
    if (index < 0 || index >= GetCount()) return;
    bool& flag = items_[static_cast<std::size_t>(index)].Selected;
    if (flag == value) return;
    flag = value;
    selectedCount_ += value ? 1 : -1;
}

std::string TGyIconList2::GetCaption(int index) const {
    if (index < 0 || index >= GetCount()) return {};
    return gbkToUtf8(GetIcon(index)->Name());
}

void TGyIconList2::SetCaption(int index, std::string_view utf8) {
    if (index < 0 || index >= GetCount()) return;
    GetIcon(index)->SetName(truncateGbk(utf8ToGbk(utf8), 255));
}

TKvItemMetrics TGyIconList2::GetItemMetrics(int index) const {
    TKvItemMetrics m;
    switch (viewMode_) {
        case vmDesktop:
            m.contentWidth = 32;
            m.contentHeight = 32;
            break;
        case vmAll:
            if (index >= 0 && index < GetCount()) {
                const TKvIcon& icon = *GetIcon(index);
                for (int k = 0; k < icon.ImageCount(); ++k) {
                    const ImageFormat f = icon.Format(k);
                    m.contentWidth += f.width + (k > 0 ? kImageGap : 0);
                    m.contentHeight = std::max(m.contentHeight, f.height);
                }
            }
            break;
        case vmSpecies:
            m.contentWidth = formatWidth_;
            m.contentHeight = formatHeight_;
            break;
        default:
            m.contentWidth = 16 + kImageGap + 32;
            m.contentHeight = 32;
            break;
    }
    m.cellWidth = std::max(m.contentWidth + 40, 72);
    m.cellHeight = m.contentHeight + 32;
    return m;
}

void TGyIconList2::DrawItem(TKvCanvas& canvas, TKvCaptionEditor* editor, int index, int left, int top, bool editing) {
    if (index < 0 || index >= GetCount()) return;
    const TGyIconItem& item = items_[static_cast<std::size_t>(index)];
    const TKvIcon& icon = *item.Icon;
    const TKvSize cell = GetCellSize(index);
    const int y = top + kImageTop;
    switch (viewMode_) {
        case vmDesktop: DrawImage(canvas, icon, left + (cell.width - 32) / 2, y, 32, 32, 8, true); break;
        case vmWindows: {
            const int x = left + (cell.width - 50) / 2;
            DrawImage(canvas, icon, x, y, 16, 16, 8, true);
            DrawImage(canvas, icon, x + 16 + kImageGap, y, 32, 32, 8, true);
            break;
        }
        case vmSpecies:
            DrawImage(canvas, icon, left + (cell.width - formatWidth_) / 2, y, formatWidth_, formatHeight_, formatBits_,
                      false);
            break;
        case vmAll: drawAllImages(canvas, icon, left, y, cell.width); break;
        default: break;
    }
    const int lineY = top + cell.height - kCaptionArea;
    canvas.Line(left + kCaptionMargin, lineY, left + cell.width - kCaptionMargin, lineY, clBlack);
    DrawCaption(canvas, editor, editing, item.Selected, top + cell.height - kCaptionTop, left + kCaptionMargin,
                cell.width, icon);
}

// Every image at its own size, side by side, the shortest first (the earlier one on a tie).
void TGyIconList2::drawAllImages(TKvCanvas& canvas, const TKvIcon& icon, int left, int top, int cellWidth) const {
    const int count = icon.ImageCount();
    int total = 0;
    for (int k = 0; k < count; ++k) total += icon.Format(k).width + (k > 0 ? kImageGap : 0);
    std::vector<bool> drawn(static_cast<std::size_t>(count), false);
    int x = left + (cellWidth - total) / 2;
    for (int round = 0; round < count; ++round) {
        int next = -1;
        for (int k = 0; k < count; ++k)
            if (!drawn[static_cast<std::size_t>(k)] && (next < 0 || icon.Format(k).height < icon.Format(next).height))
                next = k;
        drawn[static_cast<std::size_t>(next)] = true;
        const ImageFormat f = icon.Format(next);
        canvas.DrawIconImage(icon, next, Rect{x, top, f.width, f.height});
        x += f.width + kImageGap;
    }
}

int ImageForDensity(const TKvIcon& icon, int width, int height, int bitCount, double pixelRatio) {
    const int chosen = icon.FindImage(width, height, bitCount);
    if (pixelRatio <= 1) return chosen;
    // The smallest image that fills the cell's device pixels is drawn down sharply; without one,
    // the usual choice is enlarged evenly, which no other image would do better.
    const double deviceWidth = width * pixelRatio, deviceHeight = height * pixelRatio;
    int best = -1;
    for (int i = 0; i < icon.ImageCount(); ++i) {
        const ImageFormat f = icon.Format(i);
        if (f.width < deviceWidth || f.height < deviceHeight) continue;
        if (best < 0 || f.width * f.height < icon.Format(best).width * icon.Format(best).height) best = i;
    }
    if (best < 0) return chosen;
    // Of the images of that size, the one whose depth fits best.
    return icon.FindImage(icon.Format(best).width, icon.Format(best).height, bitCount);
}

void TGyIconList2::DrawImage(TKvCanvas& canvas, const TKvIcon& icon, int left, int top, int width, int height,
                             int bitCount, bool allowNearest) const {
    const Rect rect{left, top, width, height};
    if (allowNearest || hasImageOfFormat(icon, ImageFormat{width, height, bitCount})) {
        if (icon.ImageCount() > 0)
            canvas.DrawIconImage(icon,
                                 allowNearest ? ImageForDensity(icon, width, height, bitCount, canvas.PixelRatio())
                                              : icon.FindImage(width, height, bitCount),
                                 rect);
    } else {
        canvas.FillRect(rect, clSkyBlue);
    }
}

void TGyIconList2::DrawCaption(TKvCanvas& canvas, TKvCaptionEditor* editor, bool editing, bool selected, int top,
                               int left, int cellWidth, const TKvIcon& icon) const {
    if (editing) {
        canvas.OutlineRect(Rect{left, top, cellWidth - 10, 20}, clBlack);
        if (editor) editor->PlaceEditor(Rect{left + 1, top + 1, cellWidth - 12, 18});
        return;
    }
    std::string text = gbkToUtf8(icon.Name());
    const int available = cellWidth - 10;
    TKvSize extent = canvas.TextExtent(text);
    if (extent.width > available) {
        // A cut name shows that it is cut; the whole one is in the item's hint.
        text = elideMiddle(canvas, text, available);
        extent.width = canvas.TextExtent(text).width;
    }
    const int x = left + (available - extent.width) / 2;
    const TColor brush = selected ? canvas.HighlightColor() : BackColor();
    const TColor font = selected ? clWhite : TextColor();
    canvas.TextRect(Rect{x, top, extent.width, extent.height}, text, font, brush);
}

std::string TGyIconList2::GetItemHint(int index) const {
    if (index < 0 || index >= GetCount()) return {};
    const TKvIcon& icon = *GetIcon(index);
    std::string hint = gbkToUtf8(icon.Name());
    // Single-format mode paints a blank cell for an icon without the format; say why.
    const ImageFormat shown{formatWidth_, formatHeight_, formatBits_};
    if (viewMode_ == vmSpecies && !hasImageOfFormat(icon, shown)) {
        if (!hint.empty()) hint += '\n';
        hint += FillText(EngineText("engine", "此图标没有 %1 格式"), {FormatCaption(shown)});
    }
    return hint;
}

void TGyIconList2::SelectAll() {
    for (TGyIconItem& item : items_) item.Selected = true;
    selectedCount_ = GetCount();
}

void TGyIconList2::UnselectAll() {
    for (TGyIconItem& item : items_) item.Selected = false;
    selectedCount_ = 0;
}

void TGyIconList2::InvertSelect() {
    selectedCount_ = 0;
    for (TGyIconItem& item : items_) {
        item.Selected = !item.Selected;
        if (item.Selected) ++selectedCount_;
    }
}

void TGyIconList2::DeleteSelected() {
    deletedIcons_.Clear();
    if (!iconList_ || selectedCount_ == 0) return;
    std::unordered_set<const TKvIcon*> doomed;
    for (const TGyIconItem& item : items_) {
        if (!item.Selected) continue;
        auto copy = std::make_unique<TKvIcon>();
        copy->Assign(*item.Icon);
        deletedIcons_.Add(std::move(copy));
        doomed.insert(item.Icon);
    }
    // Back to front, so that each removal moves only the icons behind it.
    for (int i = iconList_->Count() - 1; i >= 0; --i)
        if (doomed.count(&iconList_->Items(i))) iconList_->Delete(i);
    // Every item of a removed icon goes, so no item is left pointing at a freed icon.
    std::erase_if(items_, [&](const TGyIconItem& item) { return doomed.count(item.Icon) > 0; });
    selectedCount_ = static_cast<int>(
        std::count_if(items_.begin(), items_.end(), [](const TGyIconItem& item) { return item.Selected; }));
}

void TGyIconList2::Undelete() {
    if (!iconList_ || deletedIcons_.Count() == 0) return;
    for (int i = 0; i < deletedIcons_.Count(); ++i) {
        auto copy = std::make_unique<TKvIcon>();
        copy->Assign(deletedIcons_.Items(i));
        TKvIcon* restored = copy.get();
        iconList_->Add(std::move(copy));
        items_.push_back({restored, false});
    }
    deletedIcons_.Clear();
}

void TGyIconList2::ClearDeleted() { deletedIcons_.Clear(); }

}  // namespace glyphary
