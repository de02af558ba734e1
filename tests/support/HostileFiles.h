#pragma once
// Small files that claim far more than they hold: resource directories laid over one another,
// group tables shared by thousands of groups, directory entries that all name one block. Each
// costs a naive reader time or memory out of all proportion to its size.
#include <cstdint>
#include <vector>

namespace testsupport {

// What the resource ids met at the bottom of the overlapping directories lead to.
enum class PeChainEnd { SubDirectory, UnmappedData, EmptyGroup };

// A PE file whose root lists `entries` entries of one array in which every second entry opens
// a directory that reads its counts from its neighbours and lists the rest of the array.
std::vector<std::uint8_t> peOverlappingDirectories(std::uint32_t entries, PeChainEnd end);
// An icon library whose `groups` groups all share one table of `idsPerGroup` ids, every id
// naming the one image `image`.
std::vector<std::uint8_t> iclSharedGroupTable(std::uint32_t groups, std::uint32_t idsPerGroup,
                                              const std::vector<std::uint8_t>& image);
// An ICO file of `entries` directory entries that all point at the one block `image`.
std::vector<std::uint8_t> icoEntriesOnOneBlock(std::uint32_t entries, const std::vector<std::uint8_t>& image);
// An animated cursor of one frame, the ICO file `frame`, played `steps` times by its sequence.
std::vector<std::uint8_t> aniRepeatingFrame(const std::vector<std::uint8_t>& frame, std::uint32_t steps);

}  // namespace testsupport
