/*
 * Reads an icon library from bytes. LoadFromData first checks a fixed 42-byte header through a
 * ByteReader: the signature, a field at offset 26 of at most 2, a zero field at 28, and text
 * lengths under 100. It then walks the rest of the data with a ByteCursor, in this order: five
 * header texts, an optional flag and extra text when the field at 26 is 2, and then icon records
 * up to the count at offset 40. Each record is read by TKvIcon::LoadFromLibraryStream, and each
 * icon that loads is appended. LoadFromFile only reads the whole file and hands its bytes on.
 */
#include "Ilb.h"

#include <cstring>

#include "EngineText.h"
#include "FileBytes.h"

namespace glyphary {

namespace {
constexpr char kSignature[] = "KVSOFT_PICTOFORM_LIBRARY";
std::string badFormatCount() { return EngineText("engine", "图标的格式数目非法."); }
constexpr const char* kReadError = "Stream read error";
// Stored header texts are cut to this many bytes, but the cursor still steps over each text's full
// length.
constexpr std::size_t kMaxText = 256;
}  // namespace

// An icon record: image count, each image's size and block, name length and name.
bool TKvIcon::LoadFromLibraryStream(ByteCursor& stream) {
    Clear();
    // Records the failure text and yields false, so each check below stays on one line.
    auto fail = [&](std::string_view text) {
        SetLastError(text);
        return false;
    };
    auto count = stream.u16();
    if (!count) return fail(kReadError);
    // A count that cannot be read is a read error, while a count of 0 or above 30 is a format
    // error.
    if (*count == 0 || *count > 30) return fail(badFormatCount());
    for (int i = 0; i < *count; ++i) {
        auto size = stream.u32();
        if (!size) return fail(kReadError);
        // Blocks over 100000 bytes are refused before any bytes are taken.
        if (*size > 100000) return fail(badFormatCount());
        auto block = stream.bytes(*size);
        if (!block) return fail(kReadError);
        AddImage(*block);  // an image the engine rejects is skipped
    }
    auto nameLength = stream.u16();
    if (!nameLength) return fail(kReadError);
    auto name = stream.bytes(*nameLength);
    if (!name) return fail(kReadError);
    SetName(std::string_view(reinterpret_cast<const char*>(name->data()), name->size()));
    return true;
}

bool TKvIlb::LoadFromData(ByteView data, TKvIconList& destination, int& added) {
    added = 0;
    ByteReader header(data);
    // Only proves that 42 bytes exist; every u16 read below sits at offset 40 or less, so the
    // dereferences stay in range.
    auto fields = header.slice(0, 42);
    bool valid = fields.has_value();
    if (valid) {
        // The length equals the signature's only when a zero byte follows it within the first 25
        // bytes.
        const std::size_t signatureLength = strnlen(reinterpret_cast<const char*>(data.data()), 25);
        valid = signatureLength == std::strlen(kSignature) &&
                std::memcmp(data.data(), kSignature, signatureLength) == 0 && *header.u16(26) <= 2 &&
                *header.u16(28) == 0;
        for (int t = 0; t < 4 && valid; ++t) valid = *header.u16(30 + 2 * t) < 100;
    }
    if (!valid) {
        lastError_ = EngineText("engine", "不是一个图标库文件");
        return false;
    }
    ByteCursor stream(data);
    stream.bytes(42);
    for (int t = 0; t < 5; ++t) {
        // The lengths at offsets 30, 32, 34, 36 and 38 are taken in turn; a text that does not fit
        // in the data is not stored.
        auto text = stream.bytes(*header.u16(30 + 2 * t));
        if (text) texts_[t].assign(reinterpret_cast<const char*>(text->data()), std::min(text->size(), kMaxText));
    }
    // These are one flag byte (only the value 1 sets it), one length byte and that many bytes; a
    // missing byte reads as 0.
    if (*header.u16(26) == 2) {
        optionFlag_ = stream.u8().value_or(0) == 1;
        auto extra = stream.bytes(stream.u8().value_or(0));
        if (extra) extraText_.assign(reinterpret_cast<const char*>(extra->data()), extra->size());
    }
    const std::uint16_t count = *header.u16(40);
    // Once the file is used up every further record would fail alike.
    for (int i = 0; i < count && !stream.atEnd(); ++i) {
        auto icon = std::make_unique<TKvIcon>();
        // A record that fails leaves the cursor wherever it stopped, so the next attempt reads on
        // from there.
        if (!icon->LoadFromLibraryStream(stream)) continue;
        icon->SetModified(false);
        destination.Add(std::move(icon));
        ++added;
    }
    return true;
}

bool TKvIlb::LoadFromFile(const std::string& fileName, TKvIconList& destination, int& added) {
    added = 0;
    // Open failures put the platform's text into lastError_.
    std::shared_ptr<const FileBytes> file = FileBytes::Read(fileName, lastError_);
    if (!file) return false;
    return LoadFromData(file->bytes(), destination, added);
}

}  // namespace glyphary
