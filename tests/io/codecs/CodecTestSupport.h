#pragma once
// Shared by the codec tests: the generated samples and their reference pictures, pixel
// comparison, and GraphicsMagick's command line as an outside reader of what we write.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "io/codecs/CodecImage.h"

namespace codectest {

using Reader = bool (*)(glyphary::ByteView, glyphary::codecs::CodecImage&, std::string&);

std::filesystem::path samplePath(const std::string& name);
// A reference picture by name ("src_rgb", "c32", ...): 32x32 for c32*, else 64x48.
glyphary::RgbaImage reference(const std::string& name);

// Empty when every channel is within `tolerance`, else where and how the pictures differ
// first. Pixels transparent in both compare equal whatever colour they carry.
std::string comparePixels(const glyphary::RgbaImage& actual, const glyphary::RgbaImage& expected, int tolerance = 0);
// Mean absolute difference over all channels; a large value for different sizes.
double meanAbsError(const glyphary::RgbaImage& actual, const glyphary::RgbaImage& expected);

// Reads `bytes` with `reader`; the first frame, or an empty image with the error in `error`.
glyphary::RgbaImage firstFrame(Reader reader, const std::vector<std::uint8_t>& bytes, std::string* error = nullptr);

// A w x h test picture: colour blocks, runs, single pixels and a gradient, opaque.
glyphary::RgbaImage testPicture(int width, int height);

// Files of `folder` with one of the extensions (lower case, with the dot), sorted.
std::vector<std::filesystem::path> filesIn(const std::filesystem::path& folder,
                                           const std::vector<std::string>& extensions);

// True when the `gm` program is on the path.
bool haveGraphicsMagick();
// The picture GraphicsMagick reads from `path` ("FORMAT:" prefix allowed), as 8-bit RGBA.
std::optional<glyphary::RgbaImage> readWithGraphicsMagick(const std::string& path);
// The same for file bytes, named explicitly as `format` ("rla", "tga", ...).
std::optional<glyphary::RgbaImage> readWithGraphicsMagick(const std::vector<std::uint8_t>& file,
                                                          const std::string& format);

}  // namespace codectest
