#pragma once
// Small icons built in memory for tests.
#include <cstdint>
#include <vector>

#include "core/Dib.h"
#include "core/Icon.h"

namespace testsupport {

// A w x h picture: a colour gradient seeded by `seed`, with a transparent top-left quarter.
glyphary::RgbaImage patternImage(int width, int height, int seed = 0);
// The pattern encoded as an icon image block at `bitCount`.
std::vector<std::uint8_t> iconBlock(int width, int height, int bitCount, int seed = 0);
// An icon holding one block per (width, height, bitCount) triple.
glyphary::TKvIcon makeIcon(std::initializer_list<glyphary::ImageFormat> formats, int seed = 0);
// An ICO file image of the given blocks, directory sizes as the blocks' own.
std::vector<std::uint8_t> icoFile(const std::vector<std::vector<std::uint8_t>>& blocks, std::uint16_t type = 1);

}  // namespace testsupport
