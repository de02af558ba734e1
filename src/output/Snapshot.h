#pragma once
// A picture of the icon grid saved as an image file: scaled to the wanted size, reduced to the
// format's default depth, written where the user asked, folders created on the way.
#include <string>
#include <string_view>
#include <vector>

#include "core/Bitmap.h"

namespace glyphary {

struct TISeeImageIO;

// The formats the codecs can write, in the order of the codec table.
std::vector<const TISeeImageIO*> WritableImageFormats();
// The position of the format with this extension (any letter case) in `formats`, or -1.
int IndexOfExtension(const std::vector<const TISeeImageIO*>& formats, std::string_view extension);

// The bitmap pixel format for a format's depth code: 0 → 1 bit, 2 → 4, 3 → 8, 4 → 16, else 24.
int PixelFormatOfDepthCode(int code);

// `path` with the extension of its last component replaced by `extension` (added when it has
// none); a blank extension leaves it as it is.
std::string WithExtension(std::string_view path, std::string_view extension);
// Where a snapshot goes first: `folder` + the library's name with `extension`.
std::string SnapshotTarget(std::string_view folder, std::string_view libraryPath, std::string_view extension);

constexpr int kSnapshotMinSide = 8;
constexpr int kSnapshotMaxSide = 4096;

// Stretches `picture` to width x height, sets the pixel format from the format's default depth,
// creates the missing folders of `target` and saves it there as `extension`. False with the
// message to show in `error`.
bool SaveSnapshot(const TBitmap& picture, int width, int height, std::string_view extension, const std::string& target,
                  std::string& error);

}  // namespace glyphary
