/*
 * Reads and writes icon libraries. A save measures the icons with LibraryLayout and checks them
 * against the format's limits. BuildLibrary then lays out the headers, resource directories,
 * images, group tables and name list in one zero-filled buffer, which is written atomically. A
 * load tries the PE resource reader, then the NE one; both pass each group table through addGroup
 * under one read budget and name the new icons from the library's list. TKvIclReader follows the
 * PE path over a paged file, one group at a time, so its icons and names match a whole read.
 */
#include "Icl.h"

#include <chrono>
#include <cstring>

#include "AtomicFile.h"
#include "EngineText.h"
#include "IcoReader.h"
#include "NeResources.h"
#include "PeResources.h"
#include "PngImage.h"
#include "ReadBudget.h"
#include "Text.h"

namespace glyphary {

namespace {

// The headers end here. The optional header starts at 88 and is 224 bytes long, which puts the
// section table at 312, and its single 40-byte entry ends at 352.
constexpr std::uint32_t kSectionStart = 352;
constexpr std::uint32_t kNameListType = 301;
// A name list entry stores its length in one byte.
constexpr std::size_t kMaxName = 255;
constexpr const char* kDamagedLibrary = "The file is not icon library";

// Little-endian stores into a buffer sized beforehand. Offsets are not checked, so every `at` must
// lie inside `out`. A directory keeps its time stamp at offset 4 and its id-entry count at offset
// 14.
struct Writer {
    std::vector<std::uint8_t>& out;
    void u16(std::size_t at, std::uint32_t v) { putU16(&out[at], static_cast<std::uint16_t>(v)); }
    void u32(std::size_t at, std::uint32_t v) { putU32(&out[at], v); }
    void directory(std::size_t at, std::uint32_t day, std::uint32_t idEntries) {
        u32(at + 4, day);
        u16(at + 14, idEntries);
    }
    void entry(std::size_t at, std::uint32_t id, std::uint32_t target) {
        u32(at, id);
        u32(at + 4, target);
    }
};

// The 14-byte group entry of one image: low bytes of its size, colour count, planes, depth.
void writeGroupEntry(std::uint8_t* p, const TIconImageEntry& image, std::uint16_t id) {
    ByteReader r(image.bytes());
    // A PNG image has no bitmap header, so it gets 0 colours and 1 plane. Otherwise these come
    // from offsets 32 and 12 of the bitmap header, with 0 and 1 when that header is too short.
    const bool png = hasPngSignature(image.bytes());
    // The cast keeps the low byte, so a 256-pixel side is stored as 0.
    p[0] = static_cast<std::uint8_t>(image.Width);
    p[1] = static_cast<std::uint8_t>(image.Height);
    p[2] = png ? 0 : static_cast<std::uint8_t>(r.u32(32).value_or(0));
    p[3] = 0;
    putU16(p + 4, png ? 1 : r.u16(12).value_or(1));
    putU16(p + 6, static_cast<std::uint16_t>(image.Depth));
    putU32(p + 8, image.DataSize());
    putU16(p + 12, id);
}

// The name that opens the icon names of a name list.
bool isIclMarker(std::string_view name) { return sameTextIgnoringCase(name, "ICL"); }

// Appends the icon of one group table; `imageOf` gives the image an entry names (empty when
// there is none, nothing when the entry breaks off). False when the budget runs out.
template <typename ImageOf>
bool addGroup(ByteView group, const std::shared_ptr<const FileBytes>& file, ImageOf imageOf, TReadBudget& budget,
              TKvIconList& destination, int& added) {
    ByteReader r(group);
    auto icon = std::make_unique<TKvIcon>();
    // The count sits at offset 4 and the 14-byte entries start at offset 6, so entry 2 begins at
    // 34. A table too short to hold the count reads as empty.
    const std::uint16_t count = r.u16(4).value_or(0);
    for (std::uint32_t e = 0; e < count; ++e) {
        // Nothing of the entry is there: the table breaks off.
        const auto image = imageOf(r, 6 + 14ull * e);
        if (!image) break;
        // Every entry spends budget, even an empty one. A table that names one image thousands of
        // times therefore exhausts the budget instead of multiplying the file's bytes.
        if (!budget.SpendEntries(1) || !budget.SpendBytes(image->size())) return false;
        if (image->empty()) continue;
        // A rejected image is skipped; accepted ones share the file's bytes.
        if (file)
            icon->AddImage(TImageBlock(file, *image));
        else
            icon->AddImage(*image);
    }
    if (icon->ImageCount() == 0) return true;
    destination.Add(std::move(icon));
    ++added;
    return true;
}

// Names an icon read from a library, which a whole read puts at `position` of its list: the
// name list's name for it, else the file's name and the position.
void nameIcon(TKvIcon& icon, const std::string* listed, int position, const std::string& base) {
    if (listed) icon.SetName(*listed);
    // A listed name that is blank after trimming falls back, and so does an icon with no listed
    // name and no name of its own. The fallback is the base name plus a three-digit serial:
    // position 4 with base Arrows gives "Arrows 005", and position 1233 gives "Arrows 1234".
    if (trimText(icon.Name()).empty()) {
        char serial[16];
        std::snprintf(serial, sizeof serial, "%03d", position + 1);
        icon.SetName(base + " " + serial);
    }
}

// The image a group entry names in a PE library (empty when there is none), after `fetch` has
// made its bytes readable.
template <typename Fetch>
auto peImageOf(const TPeResourceReader& reader, Fetch fetch) {
    // The lambda holds `reader` by reference, so it must not outlive it. The image id is at entry
    // offset 12. An entry too short to hold the id ends the table, and an id without an image
    // gives an empty view, which addGroup skips.
    return [&reader, fetch](const ByteReader& entries, std::uint64_t at) -> std::optional<ByteView> {
        auto id = entries.u16(at + 12);
        if (!id) return std::nullopt;
        const ByteView image = reader.IconImage(*id).value_or(ByteView{});
        fetch(image);
        return image;
    };
}

// The data of the first name list of a PE library, if it has one.
std::optional<ByteView> peNameList(const TPeResourceReader& reader) {
    for (const TResourceEntry& type : reader.RootEntries()) {
        // Only the first numbered directory of type 301 is searched, and only its first numbered
        // id. Named entries are ignored.
        if (type.IsNamed() || type.Id() != kNameListType) continue;
        for (const TResourceEntry& id : reader.DirectoryEntries(type)) {
            if (id.IsNamed()) continue;
            return reader.EntryData(id);
        }
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::uint32_t TodayDayNumber() {
    using namespace std::chrono;
    auto today = floor<days>(system_clock::now());
    return static_cast<std::uint32_t>(today.time_since_epoch().count() + 719163);
}

namespace {

// The counts and sizes of a library of these icons, in 64 bits so that nothing wraps before
// the limits are checked.
struct LibraryLayout {
    // The list opens with the "ICL" marker that readers look for. nameListSize starts at 1 for the
    // zero length byte that ends the list; the zero-filled buffer already supplies that byte.
    std::vector<std::string> names{"ICL"};
    std::uint64_t images = 0, imageBytes = 0, nameListSize = 1;

    explicit LibraryLayout(const std::vector<const TKvIcon*>& icons) {
        for (std::size_t i = 0; i < icons.size(); ++i) {
            const TKvIcon& icon = *icons[i];
            images += static_cast<std::uint64_t>(icon.ImageCount());
            for (int j = 0; j < icon.ImageCount(); ++j) imageBytes += icon.ImageSize(j);
            std::string name(trimText(icon.Name()));
            // Names are trimmed and cut to kMaxName bytes so that their length fits one byte. An
            // icon with no name is saved as "Icon" plus its 1-based position.
            names.push_back(name.empty() ? "Icon " + std::to_string(i + 1) : name.substr(0, kMaxName));
        }
        // Each name costs a length byte plus its bytes: {"ICL", "Star"} gives 1 + 4 + 5 = 10.
        for (const std::string& n : names) nameListSize += 1 + n.size();
    }
    // Directories, data entries, images, group tables and the name list.
    std::uint64_t resourceSize() const {
        const std::uint64_t icons = names.size() - 1;
        // The directories are a 40-byte root, two type directories of 16 bytes plus 8 per
        // resource, and 24 bytes for the name-list type. Each resource also adds a 24-byte
        // language directory and a 16-byte data entry, which sums to 88 + 48 per resource. Each
        // group takes 6 bytes plus 14 per image.
        return 88 + 48 * (icons + images + 1) + imageBytes + 6 * icons + 14 * images + nameListSize;
    }
    // The section is padded to a multiple of 16 bytes: a resource size of 1000 becomes 1008,
    // giving a 1360-byte file.
    std::uint64_t fileSize() const { return kSectionStart + (resourceSize() + 15) / 16 * 16; }
};

}  // namespace

TLibraryExtent MeasureLibrary(const std::vector<const TKvIcon*>& icons) {
    const LibraryLayout layout(icons);
    return {icons.size(), layout.images, layout.fileSize()};
}

std::string LibraryLimitError(const TLibraryExtent& extent) {
    if (extent.Icons > kMaxLibraryItems)
        return FillText(EngineText("engine", "图标库最多只能保存%1个图标, 要保存的图标有%2个"),
                        {std::to_string(kMaxLibraryItems), std::to_string(extent.Icons)});
    if (extent.Images > kMaxLibraryItems)
        return FillText(EngineText("engine", "图标库最多只能保存%1个图像, 要保存的图标共有%2个图像"),
                        {std::to_string(kMaxLibraryItems), std::to_string(extent.Images)});
    if (extent.FileSize > kMaxLibraryFileSize)
        return FillText(EngineText("engine", "图标库文件不能超过%1字节 (4 GB), 要保存的图标需要%2字节"),
                        {std::to_string(kMaxLibraryFileSize), std::to_string(extent.FileSize)});
    return {};
}

std::vector<std::uint8_t> TKvIcl::BuildLibrary(const std::vector<const TKvIcon*>& icons, std::uint32_t day) {
    const LibraryLayout layout(icons);
    // These casts are exact only for icons that pass LibraryLimitError, which SaveToFile checks
    // first.
    const std::uint32_t C = static_cast<std::uint32_t>(icons.size());
    const std::uint32_t N = static_cast<std::uint32_t>(layout.images);
    const std::vector<std::string>& names = layout.names;
    const std::uint32_t L = static_cast<std::uint32_t>(layout.nameListSize);
    const std::uint32_t RS = static_cast<std::uint32_t>(layout.resourceSize());
    const std::uint32_t FS = static_cast<std::uint32_t>(layout.fileSize() - kSectionStart);

    std::vector<std::uint8_t> out(kSectionStart + FS, 0);
    Writer w{out};
    // Headers: DOS stub, PE header, 32-bit optional header, one section.
    out[0] = 'M';
    out[1] = 'Z';
    // Offset 60 points to the PE signature at 64. The file header follows at 68, and its field at
    // 72 carries the day stamp.
    w.u32(60, 64);
    out[64] = 'P';
    out[65] = 'E';
    w.u16(68, 0x014C);
    w.u16(70, 1);
    w.u32(72, day);
    w.u16(84, 224);
    w.u16(86, 0x010F);
    w.u16(88, 0x010B);
    out[90] = 6;
    w.u32(96, FS);
    w.u32(108, kSectionStart);
    w.u32(112, kSectionStart);
    w.u32(116, 0x00400000);
    w.u32(120, 16);
    w.u32(124, 16);
    w.u16(128, 4);
    // The image size is the whole file, and the header size is the 352 bytes before the section.
    w.u32(144, kSectionStart + FS);
    w.u32(148, kSectionStart);
    w.u16(156, 2);
    w.u32(160, 0x00100000);
    w.u32(164, 0x00001000);
    w.u32(168, 0x00100000);
    w.u32(172, 0x00001000);
    w.u32(180, 16);
    w.u32(200, kSectionStart);
    w.u32(204, RS);
    std::memcpy(&out[312], ".rsrc", 5);
    // The section has virtual size RS and raw size FS, and both its address and its file offset
    // are 352. An address inside the section therefore equals its file offset.
    w.u32(320, RS);
    w.u32(324, kSectionStart);
    w.u32(328, FS);
    w.u32(332, kSectionStart);
    w.u32(348, 0x40000040);

    // Resource section: root, the three type directories, one language directory and one data
    // entry per resource (images, groups, name list), then the data.
    const std::size_t R = kSectionStart;
    // B is where the per-resource language directories start, after the root (40 bytes), the image
    // type directory (16 + 8N), the group type directory (16 + 8C) and the name-list type
    // directory (24). E is where the data entries start, and F is where the data starts. One icon
    // with two images gives B = 120, E = 216 and F = 280.
    const std::uint32_t B = 96 + 8 * (N + C), E = B + 24 * (N + C + 1), F = E + 16 * (N + C + 1);
    // A set high bit marks a target as another directory; targets are offsets from the section
    // start.
    constexpr std::uint32_t dirFlag = 0x80000000u;
    w.directory(R, day, 3);
    w.entry(R + 16, 3, dirFlag + 40);
    w.entry(R + 24, 14, dirFlag + 56 + 8 * N);
    w.entry(R + 32, kNameListType, dirFlag + 72 + 8 * N + 8 * C);
    w.directory(R + 40, day, N);
    // Images get ids 1..N and groups get ids 1..C. The language directories at B come in the same
    // order: images first, then groups, then the name list.
    for (std::uint32_t k = 0; k < N; ++k) w.entry(R + 56 + 8 * k, k + 1, dirFlag + B + 24 * k);
    w.directory(R + 56 + 8 * N, day, C);
    for (std::uint32_t g = 0; g < C; ++g) w.entry(R + 72 + 8 * N + 8 * g, g + 1, dirFlag + B + 24 * (N + g));
    w.directory(R + 72 + 8 * N + 8 * C, day, 1);
    w.entry(R + 88 + 8 * N + 8 * C, 1, dirFlag + B + 24 * (N + C));
    for (std::uint32_t j = 0; j < N + C + 1; ++j) {
        w.directory(R + B + 24 * j, day, 1);
        w.entry(R + B + 24 * j + 16, 0, E + 16 * j);
    }
    // Data, with its data entries.
    std::uint32_t at = F, j = 0;
    // Each call fills the next data entry with the address and size of the data, then returns the
    // data's offset in `out`. Data entries are used in the order the directories above assigned
    // them, so images, groups and the name list must be placed in exactly that order.
    auto place = [&](std::uint32_t size) {
        w.u32(R + E + 16 * j, kSectionStart + at);
        w.u32(R + E + 16 * j + 4, size);
        ++j;
        std::uint32_t start = at;
        at += size;
        return R + start;
    };
    for (std::uint32_t i = 0; i < C; ++i) {
        const TKvIcon& icon = *icons[i];
        for (int k = 0; k < icon.ImageCount(); ++k) {
            std::size_t p = place(icon.ImageSize(k));
            std::memcpy(&out[p], icon.ImageData(k).data(), icon.ImageSize(k));
        }
    }
    // Image ids continue across groups, so each group entry names the image placed for it: icons
    // of 2 and 3 images name ids 1–2 and 3–5.
    std::uint16_t imageId = 1;
    for (std::uint32_t i = 0; i < C; ++i) {
        const TKvIcon& icon = *icons[i];
        std::size_t p = place(6 + 14 * static_cast<std::uint32_t>(icon.ImageCount()));
        // The group header is a zero reserved word (left by the fill), type 1 at offset 2, and the
        // image count at offset 4.
        w.u16(p + 2, 1);
        w.u16(p + 4, static_cast<std::uint32_t>(icon.ImageCount()));
        for (int k = 0; k < icon.ImageCount(); ++k)
            writeGroupEntry(&out[p + 6 + 14 * k], icon.Resource().entries[k], imageId++);
    }
    std::size_t p = place(L);
    for (const std::string& n : names) {
        out[p++] = static_cast<std::uint8_t>(n.size());
        std::memcpy(&out[p], n.data(), n.size());
        p += n.size();
    }
    return out;
}

bool TKvIcl::SaveToFile(const std::string& fileName, const TKvIconList& source) {
    std::vector<const TKvIcon*> icons;
    for (int i = 0; i < source.Count(); ++i) icons.push_back(&source.Items(i));
    return SaveToFile(fileName, icons);
}

bool TKvIcl::SaveToFile(const std::string& fileName, const std::vector<const TKvIcon*>& icons) {
    // The limits are checked before BuildLibrary runs, so an oversized list never allocates its
    // file image, and a refused save writes nothing.
    lastError_ = LibraryLimitError(MeasureLibrary(icons));
    if (!lastError_.empty()) return false;
    std::string error;
    if (!writeFileAtomically(fileName, BuildLibrary(icons, TodayDayNumber()), error)) {
        lastError_ = "Cannot create file: " + fileName + ": " + error;
        return false;
    }
    return true;
}

// Without a marker the loop consumes the whole list, so every later Next gives nothing.
TNameListCursor::TNameListCursor(ByteView data) : data_(data) {
    // Entries before the marker name nothing.
    while (auto name = Next())
        if (isIclMarker(*name)) return;
}

std::optional<std::string> TNameListCursor::Next() {
    if (pos_ >= data_.size() || data_[pos_] == 0) return std::nullopt;
    const std::size_t length = data_[pos_];
    // A name that runs past the data moves the position to the end, so this call and every later
    // one give nothing.
    if (pos_ + 1 + length > data_.size()) {
        pos_ = data_.size();
        return std::nullopt;
    }
    std::string name(reinterpret_cast<const char*>(&data_[pos_ + 1]), length);
    pos_ += 1 + length;
    return name;
}

std::vector<std::string> ReadNameList(ByteView data) {
    std::vector<std::string> names;
    TNameListCursor cursor(data);
    while (auto name = cursor.Next()) names.push_back(std::move(*name));
    return names;
}

// The i-th new icon takes the i-th listed name, counted by icon rather than by group, and icons
// beyond the list get generated names. Positions are indexes in `destination`.
void TKvIcl::NameNewIcons(TKvIconList& destination, int first, const std::vector<std::string>& names) {
    const std::string base = IconNameFromPath(fileName_);
    for (int i = first; i < destination.Count(); ++i) {
        const auto k = static_cast<std::size_t>(i - first);
        nameIcon(destination.Items(i), k < names.size() ? &names[k] : nullptr, i, base);
    }
}

// Many groups sharing one table, or one table naming one image thousands of times, would make
// far more than the file holds: such a file is refused and the list left as it was.
bool TKvIcl::Refuse(TKvIconList& destination, int first, int& added) {
    while (destination.Count() > first) destination.Delete(destination.Count() - 1);
    added = 0;
    lastError_ = kDamagedLibrary;
    return false;
}

bool TKvIcl::LoadPe(const ByteView* data, TKvIconList& destination, int& added) {
    TPeResourceReader reader;
    if (!(data ? reader.OpenMemory(*data) : reader.OpenExecutable(fileName_))) {
        lastError_ = reader.LastError();
        return false;
    }
    const int first = destination.Count();
    TReadBudget budget(reader.Size());
    // The whole file is already readable here, so fetching does nothing.
    auto imageOf = peImageOf(reader, [](ByteView) {});
    for (const TIconGroupResource& group : reader.IconGroups())
        if (!addGroup(group.Data, reader.File(), imageOf, budget, destination, added))
            return Refuse(destination, first, added);
    const auto nameList = peNameList(reader);
    NameNewIcons(destination, first, nameList ? ReadNameList(*nameList) : std::vector<std::string>{});
    return true;
}

bool TKvIcl::LoadNe(const ByteView* data, TKvIconList& destination, int& added) {
    TNeResourceReader reader;
    if (!(data ? reader.OpenMemory(*data) : reader.OpenExecutable(fileName_))) {
        lastError_ = reader.LastError();
        return false;
    }
    const int first = destination.Count();
    TReadBudget budget(reader.Size());
    for (const TNeResource& group : reader.IconGroups()) {
        // An image resource may be padded: the group's size for the image is the one to use.
        auto imageOf = [&](const ByteReader& entries, std::uint64_t at) -> std::optional<ByteView> {
            // The stated image size is at offset 8 and the id at offset 12. An entry too short for
            // either ends the table, an id without an image is skipped, and a slice that yields
            // nothing also becomes empty.
            auto size = entries.u32(at + 8);
            auto id = entries.u16(at + 12);
            if (!size || !id) return std::nullopt;
            auto image = reader.IconImage(*id);
            if (!image) return ByteView{};
            return ByteReader(*image).slice(0, *size).value_or(ByteView{});
        };
        if (!addGroup(group.Data, reader.File(), imageOf, budget, destination, added))
            return Refuse(destination, first, added);
    }
    // The resident-name table lists the module name first, then the names after "ICL".
    std::vector<std::string> names;
    bool afterMarker = false;
    // Names up to and including the marker are skipped. Without a marker, no icon gets a listed
    // name.
    for (const std::string& name : reader.ResidentNames()) {
        if (afterMarker)
            names.push_back(name);
        else
            afterMarker = isIclMarker(name);
    }
    NameNewIcons(destination, first, names);
    return true;
}

bool TKvIcl::Load(const ByteView* data, TKvIconList& destination, int& added) {
    added = 0;
    // The NE reading is tried whenever the PE one returns false.
    return LoadPe(data, destination, added) || LoadNe(data, destination, added);
}

bool TKvIcl::LoadFromFile(const std::string& fileName, TKvIconList& destination, int& added) {
    fileName_ = fileName;
    return Load(nullptr, destination, added);
}

bool TKvIcl::LoadFromData(ByteView data, const std::string& fileName, TKvIconList& destination, int& added) {
    fileName_ = fileName;
    return Load(&data, destination, added);
}

TKvIclReader::~TKvIclReader() = default;

int TKvIclReader::GroupCount() const { return static_cast<int>(reader_.IconGroups().size()); }

bool TKvIclReader::Finished() const { return next_ >= reader_.IconGroups().size(); }

// Later calls test lastError_: Start rolls back its icons, and ReadRest does not run once it is
// set.
bool TKvIclReader::fail(std::string text) {
    lastError_ = std::move(text);
    file_.Close();
    return false;
}

void TKvIclReader::fetch(ByteView view) {
    // The offset is the view's distance from the start of file_'s bytes, so `view` must lie within
    // them. An empty view reads nothing.
    if (!view.empty()) file_.Need(static_cast<std::uint64_t>(view.data() - file_.bytes().data()), view.size());
}

bool TKvIclReader::Start(const std::string& fileName, int firstIcons, TKvIconList& destination, int& added) {
    added = 0;
    next_ = 0;
    made_ = 0;
    names_ = {};
    lastError_.clear();
    base_ = IconNameFromPath(fileName);
    // The walk reads scattered small directories: no more than a page at a time.
    file_.SetReadAhead(0);
    if (!file_.Open(fileName)) return fail(FillText(EngineText("engine", "不能打开文件:%1"), {fileName}));
    if (!reader_.OpenPaged(file_)) return fail(reader_.LastError());
    // The list is fetched before the cursor reads its bytes.
    if (const auto nameList = peNameList(reader_)) {
        fetch(*nameList);
        names_ = TNameListCursor(*nameList);
    }
    budget_.emplace(reader_.Size());
    first_ = destination.Count();
    // Groups are read until at least firstIcons icons exist; a group that makes no icon does not
    // count toward them.
    while (!Finished() && added < firstIcons)
        if (!readGroup(destination, added)) break;
    // A change to the file during this first part fails Start instead of handing out its icons.
    if (lastError_.empty() && !file_.CheckUnchanged()) fail(file_.LastError());
    if (!lastError_.empty()) {
        while (destination.Count() > first_) destination.Delete(destination.Count() - 1);
        added = 0;
        return false;
    }
    if (Finished()) file_.Close();
    return true;
}

bool TKvIclReader::readGroup(TKvIconList& destination, int& added) {
    // next_ advances before the group is read, so a failed group is not tried again.
    const TIconGroupResource& group = reader_.IconGroups()[next_++];
    fetch(group.Data);
    const int before = destination.Count();
    // A separate count is used because `added` may only grow once the icon is kept and named.
    int one = 0;
    const bool kept = addGroup(group.Data, reader_.File(), peImageOf(reader_, [this](ByteView v) { fetch(v); }),
                               *budget_, destination, one);
    // An icon made from a page that could not be read is not the file's icon.
    if (!kept || file_.Failed()) {
        while (destination.Count() > before) destination.Delete(destination.Count() - 1);
        return fail(kept ? file_.LastError() : kDamagedLibrary);
    }
    if (one > 0) {
        // A name is taken only when the group made an icon, as NameNewIcons does. The position
        // first_ + made_ is the index that a whole read into the same list would give.
        const auto listed = names_.Next();
        nameIcon(destination.Items(destination.Count() - 1), listed ? &*listed : nullptr, first_ + made_, base_);
        ++made_;
        added += one;
    }
    return true;
}

bool TKvIclReader::ReadRest(const TDeliver& deliver) {
    if (!lastError_.empty()) return false;
    // The images lie side by side: large reads, few calls.
    file_.SetReadAhead(kRestReadAhead);
    while (!Finished()) {
        TKvIconList batch;
        int added = 0;
        // A batch holds at most kBatchGroups groups: 300 groups left after Start arrive as batches
        // of 128, 128 and 44.
        const std::size_t end = std::min(reader_.IconGroups().size(), next_ + kBatchGroups);
        while (next_ < end)
            if (!readGroup(batch, added)) return false;
        if (!file_.CheckUnchanged()) return fail(file_.LastError());
        batch.SetModified(false);
        // A false from deliver ends the read with true, since a stop that was asked for is not a
        // failure.
        if (!deliver(batch, GroupsRead(), GroupCount())) return true;
    }
    file_.Close();
    return true;
}

}  // namespace glyphary
