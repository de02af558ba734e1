/*
 * Parses an ICO or CUR buffer's 6-byte header and its 16-byte directory entries, and turns each
 * entry's size and offset into an image block of one new icon. ReadIcoFile reads the file once and
 * passes the file object as owner, so the blocks are slices of its bytes; ReadIcoData passes no
 * owner, so each block is copied. A read budget sized to the buffer limits the bytes the entries
 * may claim in total. The icon is appended only when it kept at least one image.
 */
#include "IcoReader.h"

#include "EngineText.h"
#include "FileBytes.h"
#include "Gbk.h"
#include "PathNames.h"
#include "ReadBudget.h"

namespace glyphary {

namespace {
// Every malformed-input exit of readIco reports this one message.
std::string notAnIcon() { return EngineText("engine", "此文件不是图标文件."); }
}  // namespace

namespace {

// `owner`, when given, keeps `data` alive and the images share it instead of copying.
bool readIco(ByteView data, const std::shared_ptr<const void>& owner, const std::string& name, TKvIconList& destination,
             int& added, std::string& error) {
    // Reset first so that a false return reports nothing appended.
    added = 0;
    ByteReader r(data);
    // Each read is empty when it would pass the end of the buffer, which the header check below
    // treats as not an icon.
    auto reserved = r.u16(0), type = r.u16(2), count = r.u16(4);
    // Reserved must be 0 and type 1 (icon) or 2 (cursor); a count of 0 passes, runs no entries and
    // ends with nothing added but true.
    if (!reserved || !type || !count || *reserved != 0 || (*type != 1 && *type != 2)) {
        error = notAnIcon();
        return false;
    }
    auto icon = std::make_unique<TKvIcon>();
    // Entries may all name one block: what they hand out is held to the file's size.
    TReadBudget budget(data.size());
    for (std::uint32_t i = 0; i < *count; ++i) {
        // 64-bit arithmetic keeps a count up to 65535 from overflowing; for i = 2 the entry starts
        // at 38, its size at 46 and its offset at 50.
        const std::uint64_t entry = 6 + 16ull * i;
        auto size = r.u32(entry + 8), offset = r.u32(entry + 12);
        if (!size || !offset) {
            error = notAnIcon();
            return false;
        }
        // Empty when offset plus size lies beyond the buffer.
        auto block = r.slice(*offset, *size);
        if (!block || !budget.SpendBytes(block->size())) {
            error = notAnIcon();
            return false;
        }
        // An image the engine rejects is skipped.
        if (owner)
            icon->AddImage(TImageBlock(owner, *block));
        else
            icon->AddImage(*block);
    }
    // Every image may have been rejected, which is still success with added left at 0.
    if (icon->ImageCount() > 0) {
        icon->SetName(name);
        destination.Add(std::move(icon));
        added = 1;
    }
    return true;
}

}  // namespace

bool ReadIcoData(ByteView data, const std::string& name, TKvIconList& destination, int& added, std::string& error) {
    return readIco(data, nullptr, name, destination, added, error);
}

std::string IconNameFromPath(const std::string& path) { return utf8ToGbk(nameWithoutExtension(path)); }

bool ReadIcoFile(const std::string& path, TKvIconList& destination, int& added, std::string& error) {
    added = 0;
    // Any message Read put in error is replaced below by the path-based one.
    std::shared_ptr<const FileBytes> file = FileBytes::Read(path, error);
    if (!file) {
        error = "Cannot open file: " + path;
        return false;
    }
    // The shared FileBytes pointer converts to the untyped owner, so every slice keeps the file's
    // bytes alive.
    return readIco(file->bytes(), file, IconNameFromPath(path), destination, added, error);
}

}  // namespace glyphary
