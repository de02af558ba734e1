/*
 * Turns the picture elements of a saved page into local files. Each element's address is looked up
 * in the archive, or decoded when it is a data: address, then named from its last path segment and
 * media type. A name already used in this call gets a "[n]" suffix, and the bytes are written as a
 * new file into the caller's folder. The sets of addresses and names last only for one call, so a
 * file left in the folder by an earlier call makes the new write fail, and that picture is left
 * out.
 */
#include "acquire/PagePictures.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <map>
#include <set>

#include "core/PathNames.h"
#include "core/Text.h"

namespace glyphary {

namespace {

// Room for the "[n]" that tells apart two pictures of one name, within any file system's limit.
constexpr std::size_t kMaxBaseBytes = 120;

// Maps an exact, lower-case media type to the extension used on disk. Any other type, including
// one that still carries parameters, gives an empty string, so the name keeps the extension its
// address had.
std::string extensionForType(const std::string& type) {
    static const std::map<std::string, std::string> known = {
        {"image/png", "png"},   {"image/gif", "gif"},      {"image/jpeg", "jpg"},   {"image/pjpeg", "jpg"},
        {"image/bmp", "bmp"},   {"image/x-ms-bmp", "bmp"}, {"image/x-icon", "ico"}, {"image/vnd.microsoft.icon", "ico"},
        {"image/webp", "webp"}, {"image/svg+xml", "svg"},  {"image/tiff", "tif"},   {"image/avif", "avif"},
    };
    const auto it = known.find(type);
    return it == known.end() ? std::string() : it->second;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// Turns each "%" followed by two hex digits into that byte, so "%41" gives "A". A "%" without two
// hex digits after it, as in "%4" or "%zz", is copied as it stands.
std::string percentDecode(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int high = text[i] == '%' && i + 2 < text.size() ? hexDigit(text[i + 1]) : -1;
        const int low = high >= 0 ? hexDigit(text[i + 2]) : -1;
        if (low < 0) {
            out += text[i];
            continue;
        }
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

// Checks only the shape of UTF-8: the lead byte gives a length of 1 to 4, and each following byte
// must have the form 10xxxxxx. A sequence cut off at the end fails.
bool validUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > text.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2) return false;
        i += n;
    }
    return true;
}

// The bytes of a data: address, with its media type.
bool decodeDataUrl(const std::string& url, std::string& type, std::string& bytes) {
    const std::size_t comma = url.find(',');
    if (comma == std::string::npos) return false;
    // The caller has already matched "data:", so the header is the text between those 5 bytes and
    // the first comma. For "data:image/png;base64,..." the type is "image/png" and the payload is
    // base64.
    std::string head = url.substr(5, comma - 5);
    for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool base64 = head.size() >= 7 && head.compare(head.size() - 7, 7, ";base64") == 0;
    type = std::string(trimText(head.substr(0, head.find(';'))));
    // The payload is percent-decoded first, so "%2B" becomes a base64 "+" before decodeBase64 sees
    // it.
    const std::string data = percentDecode(std::string_view(url).substr(comma + 1));
    if (!base64) {
        bytes = data;
        return true;
    }
    return decodeBase64(data, bytes);
}

// Creates the file anew (never through something already there) and writes all of it.
bool writeNewFile(const std::string& path, const std::string& bytes) {
    // O_EXCL makes open fail when anything already has this name, a symbolic link included, and
    // mode 0600 leaves the file to its owner.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A short write is resumed where it stopped. A zero or failed write ends the loop, and the
        // partial file is then removed.
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    const bool ok = ::close(fd) == 0 && done == bytes.size();
    if (!ok) ::unlink(path.c_str());
    return ok;
}

}  // namespace

std::string PictureFileName(const std::string& url, const std::string& contentType) {
    std::string segment;
    if (url.compare(0, 5, "data:") != 0) {
        std::string_view path(url);
        path = path.substr(0, path.find_first_of("?#"));
        const std::size_t scheme = path.find("://");
        if (scheme != std::string_view::npos) {
            const std::size_t slash = path.find('/', scheme + 3);
            path = slash == std::string_view::npos ? std::string_view() : path.substr(slash);
        }
        segment = std::string(path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1));
        const std::string decoded = percentDecode(segment);
        if (validUtf8(decoded)) segment = decoded;
    }
    // This runs after decoding, so a "/" or control byte that came from an escape also becomes
    // "_".
    for (char& c : segment)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '/' || c == '\\') c = '_';
    // Only a short plain extension is one; "a.verylongpart" keeps its dot in the name.
    std::string extension = extensionOf(segment);
    // If extensionOf gives "php" for "photo.php", the base is "photo". A type of "image/jpeg" then
    // gives "photo.jpg", while an unknown type keeps "photo.php".
    bool plainExtension = !extension.empty() && extension.size() <= 5;
    for (char c : extension) plainExtension = plainExtension && std::isalnum(static_cast<unsigned char>(c));
    std::string base = plainExtension ? segment.substr(0, segment.size() - extension.size() - 1) : segment;
    if (const std::string typeExtension = extensionForType(contentType); !typeExtension.empty()) {
        extension = typeExtension;
        plainExtension = true;
    }
    while (!base.empty() && base.front() == '.') base.erase(0, 1);
    // The cut at 120 bytes steps back while the byte at the cut is a continuation byte, so it
    // falls just before a character starts.
    if (base.size() > kMaxBaseBytes) {
        std::size_t cut = kMaxBaseBytes;
        while (cut > 0 && (static_cast<unsigned char>(base[cut]) >> 6) == 2) --cut;  // whole characters only
        base.resize(cut);
    }
    if (trimText(base).empty()) base = "image";
    return plainExtension ? base + "." + extension : base;
}

// A name is reserved before its write, so a picture whose write fails still keeps later ones from
// taking that name.
std::vector<TPagePicture> SavePagePictures(const std::vector<TPageImage>& images, const TWebArchive& archive,
                                           const std::string& folder) {
    std::vector<TPagePicture> pictures;
    std::set<std::string> addresses;
    std::set<std::string> usedNames;
    for (const TPageImage& image : images) {
        // The address the element shows when the archive keeps it under that one instead.
        std::string url = image.Src;
        const TWebArchivePart* part = archive.Find(url);
        if (!part && url.compare(0, 5, "data:") != 0 && !image.CurrentSrc.empty()) {
            url = image.CurrentSrc;
            part = archive.Find(url);
        }
        // Addresses compare exactly, so elements showing one address give one file, and an element
        // with no address gives none.
        if (url.empty() || !addresses.insert(url).second) continue;
        std::string type, bytes;
        if (part) {
            type = part->ContentType;
            bytes = part->Body;
        } else if (url.compare(0, 5, "data:") != 0 || !decodeDataUrl(url, type, bytes)) {
            continue;  // not among what the browser loaded
        }
        if (bytes.empty()) continue;
        const std::string fileName = PictureFileName(url, type);
        std::string base = nameWithoutExtension(fileName), extension = extensionOf(fileName);
        std::string name = fileName;
        // A repeated "icon.png" becomes "icon[2].png", then "icon[3].png", with the suffix before
        // the extension.
        for (int n = 2; usedNames.count(name); ++n)
            name = base + "[" + std::to_string(n) + "]" + (extension.empty() ? "" : "." + extension);
        usedNames.insert(name);
        const std::string file = folder + (folder.empty() || folder.back() == '/' ? "" : "/") + name;
        if (!writeNewFile(file, bytes)) continue;
        pictures.push_back({file, nameWithoutExtension(name)});
    }
    return pictures;
}

}  // namespace glyphary
