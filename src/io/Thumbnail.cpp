/*
 * Makes file-manager thumbnails from icon files. ReadThumbnailIcon identifies the file by its
 * content, not its name: PE or NE programs from their "MZ" start, animated cursors from "RIFF",
 * ICO or CUR from their header, anything else as a library. It keeps the first icon that has
 * images. MakeThumbnail then ranks that icon's images with ChooseThumbnailImage and decodes the
 * best one. If decoding fails it drops that choice and tries the next. The result is scaled down
 * to fit the square when it is larger.
 */
#include "io/Thumbnail.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <tuple>

#include "core/EngineText.h"
#include "core/FileBytes.h"
#include "core/Icl.h"
#include "core/IcoReader.h"
#include "core/Ilb.h"
#include "core/PixelEngine.h"
#include "core/RegularFile.h"
#include "core/Resample.h"
#include "io/codecs/AniCodec.h"

namespace glyphary {

namespace {

std::string noIcon() { return EngineText("engine", "文件中没有可显示的图标"); }

// Copies the first icon with images of `list` into `icon`.
bool takeFirst(TKvIconList& list, TKvIcon& icon, std::string& error) {
    // Icons without images are skipped; when no icon has any, the result is the no-icon error.
    for (int i = 0; i < list.Count(); ++i)
        if (list.Items(i).ImageCount() > 0) {
            icon.Assign(list.Items(i));
            return true;
        }
    error = noIcon();
    return false;
}

// The file's first bytes; fewer when it is shorter.
std::string fileHead(const std::string& path, std::size_t count) {
    // Returns an empty string when the file cannot be opened, and a shorter one when the file is
    // short.
    std::string head(count, '\0');
    const int fd = OpenRegularFile(path);
    std::FILE* f = fd < 0 ? nullptr : ::fdopen(fd, "rb");
    if (!f) {
        if (fd >= 0) ::close(fd);
        return {};
    }
    head.resize(std::fread(head.data(), 1, count, f));
    std::fclose(f);
    return head;
}

bool readExecutable(const std::string& path, TKvIcon& icon, std::string& error) {
    TKvIconList list;
    int added = 0;
    // A PE file is read in parts: its headers, directories and first group, however large it is.
    TKvIclReader reader;
    // The partial reader is tried first; if it does not succeed, TKvIcl loads the whole file.
    if (reader.Start(path, 1, list, added)) return takeFirst(list, icon, error);
    TKvIcl library;
    if (!library.LoadFromFile(path, list, added)) {
        error = library.LastError();
        return false;
    }
    return takeFirst(list, icon, error);
}

}  // namespace

int ChooseThumbnailImage(const std::vector<ImageFormat>& formats, int size) {
    const bool large = size >= kLargeThumbnailSize;
    int best = -1;
    // Smaller keys win: the distance to `size` (none for large thumbnails), then larger, deeper.
    std::tuple<long long, long long, int> bestKey{};
    for (std::size_t i = 0; i < formats.size(); ++i) {
        const ImageFormat& f = formats[i];
        const long long side = std::max(f.width, f.height);
        const std::tuple<long long, long long, int> key{large ? 0 : std::llabs(side - size),
                                                        -static_cast<long long>(f.width) * f.height, -f.bitCount};
        // The strict < keeps the first of equal keys.
        if (best < 0 || key < bestKey) {
            best = static_cast<int>(i);
            bestKey = key;
        }
    }
    return best;
}

bool ReadThumbnailIcon(const std::string& path, TKvIcon& icon, std::string& error) {
    icon.Clear();
    struct stat st {};
    // Missing files, and anything that is not a regular file, are refused before any read.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        error = FillText(EngineText("engine", "不能打开文件:%1"), {path});
        return false;
    }
    if (static_cast<std::uint64_t>(st.st_size) > kMaxThumbnailInput) {
        error = FillText(EngineText("engine", "文件太大, 不做缩略图:%1"), {path});
        return false;
    }
    // Programs are read from their first two bytes onward by the executable path, without loading
    // the whole file.
    if (fileHead(path, 2) == "MZ") return readExecutable(path, icon, error);
    std::string readError;
    const auto file = FileBytes::Read(path, readError);
    if (!file) {
        error = readError;
        return false;
    }
    const ByteView data = file->bytes();
    ByteReader r(data);
    TKvIconList list;
    int added = 0;
    // An animated cursor gives only its first shown frame, which is then read as ICO data.
    if (const auto magic = r.slice(0, 4); magic && std::equal(magic->begin(), magic->end(), "RIFF")) {
        const auto first = codecs::firstAniFrameIcon(data);
        if (!first) {
            error = noIcon();
            return false;
        }
        if (!ReadIcoData(*first, "", list, added, error)) return false;
        return takeFirst(list, icon, error);
    }
    // An ICO or CUR header: a reserved zero word, then type 1 or 2.
    if (r.u16(0) == 0 && (r.u16(2) == 1 || r.u16(2) == 2)) {
        if (!ReadIcoData(data, "", list, added, error)) return false;
        return takeFirst(list, icon, error);
    }
    TKvIlb library;
    if (!library.LoadFromData(data, list, added)) {
        error = library.LastError();
        return false;
    }
    return takeFirst(list, icon, error);
}

bool MakeThumbnail(const std::string& path, int size, RgbaImage& out, std::string& error) {
    out = {};
    if (size <= 0) {
        error = EngineText("engine", "缩略图尺寸无效");
        return false;
    }
    TKvIcon icon;
    if (!ReadThumbnailIcon(path, icon, error)) return false;
    std::vector<ImageFormat> formats;
    for (int i = 0; i < icon.ImageCount(); ++i) formats.push_back(icon.Format(i));
    std::vector<int> indexes(formats.size());
    for (std::size_t i = 0; i < indexes.size(); ++i) indexes[i] = static_cast<int>(i);
    // `indexes` maps positions back to the icon's image numbers, since each erase below shifts the
    // remaining formats.
    while (!formats.empty()) {
        const int choice = ChooseThumbnailImage(formats, size);
        RgbaImage image;
        if (kvicon::DecodeIconImage(icon.ImageData(indexes[choice]), image) && !image.empty()) {
            if (image.width > size || image.height > size) {
                // Fit inside the square, keeping the shape; a side never shrinks below a pixel.
                const double scale = static_cast<double>(size) / std::max(image.width, image.height);
                image = resampleRgba(image, std::max(1, static_cast<int>(image.width * scale + 0.5)),
                                     std::max(1, static_cast<int>(image.height * scale + 0.5)));
            }
            out = std::move(image);
            return true;
        }
        // A choice that fails to decode, or decodes empty, is removed, and the next best is tried
        // until none remain.
        formats.erase(formats.begin() + choice);
        indexes.erase(indexes.begin() + choice);
    }
    error = noIcon();
    return false;
}

}  // namespace glyphary
