// Writes the small hostile inputs the readers must refuse or read quickly into a folder, for
// bench/hostile-inputs to time the command line on them.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/HostileFiles.h"
#include "support/IconFixtures.h"

using namespace testsupport;

namespace {

// Opens the file for writing, so a file already at the path is overwritten.
void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: write-hostile-inputs FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    // A folder that already exists is accepted as it is.
    std::filesystem::create_directories(folder);
    const auto large = iconBlock(256, 256, 32);  // 264 KiB
    const auto tiny = iconBlock(1, 1, 1);        // 56 bytes
    // The three PE files share one builder and differ in how the chain ends and in how many
    // entries it has.
    writeFile(folder / "pe-subdirectories.dll", peOverlappingDirectories(131070, PeChainEnd::SubDirectory));
    writeFile(folder / "pe-unmapped-data.dll", peOverlappingDirectories(131070, PeChainEnd::UnmappedData));
    writeFile(folder / "pe-empty-groups.dll", peOverlappingDirectories(20000, PeChainEnd::EmptyGroup));
    writeFile(folder / "icl-shared-table.icl", iclSharedGroupTable(20000, 8192, tiny));
    writeFile(folder / "icl-many-ids.icl", iclSharedGroupTable(256, 65535, tiny));
    // The one frame is an ICO whose 65535 entries all point at the same large block, as the file
    // ico-one-block holds on its own below.
    writeFile(folder / "ani-ico-frame.ani", aniRepeatingFrame(icoEntriesOnOneBlock(65535, large), 1));
    // A single-image ICO repeated as 4096 frames.
    writeFile(folder / "ani-repeated-frame.ani", aniRepeatingFrame(icoFile({iconBlock(256, 256, 32)}), 4096));
    writeFile(folder / "ico-one-block.ico", icoEntriesOnOneBlock(65535, large));
    return 0;
}
