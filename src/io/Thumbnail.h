#pragma once
// Thumbnails for file managers of icons, cursors, animated cursors, icon libraries and
// programs: one image of the file's first icon, the one nearest the size asked for. File
// managers ask for one of every file they show, so the read is bounded by the file's size and
// refuses large files before reading them.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Icon.h"

namespace glyphary {

// From this thumbnail size up, an icon's largest image is shown.
inline constexpr int kLargeThumbnailSize = 256;
// Files larger than this are not read.
inline constexpr std::uint64_t kMaxThumbnailInput = 256ull << 20;

// The image of `formats` a thumbnail of `size` pixels shows: the one whose larger side is
// nearest `size` (of two as near, the larger, then the deeper; then the first); from
// kLargeThumbnailSize up the largest (then the deepest). -1 when there is none.
int ChooseThumbnailImage(const std::vector<ImageFormat>& formats, int size);

// The file's first icon, whatever the file's name says: of an ICO or CUR file its one icon,
// of an animated cursor the first frame shown, of a program or icon library (PE or NE) the
// first icon group, of an older library its first record. False with the reason in `error`.
bool ReadThumbnailIcon(const std::string& path, TKvIcon& icon, std::string& error);

// The thumbnail of a file: the chosen image of its first icon (an image that does not decode
// gives way to the next choice), reduced to fit size x size when larger, never enlarged.
bool MakeThumbnail(const std::string& path, int size, RgbaImage& out, std::string& error);

}  // namespace glyphary
