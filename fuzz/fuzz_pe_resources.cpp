// Opens the input as an executable and touches every group and the images it names.
#include <cstddef>
#include <cstdint>

#include "core/PeResources.h"

// Keeps the reads of every byte from being optimised away.
static volatile std::size_t sink;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    glyphary::TPeResourceReader reader;
    if (!reader.OpenMemory({data, size})) return 0;
    std::size_t sum = 0;
    for (const glyphary::TIconGroupResource& group : reader.IconGroups()) {
        const glyphary::ByteReader bytes(group.Data);
        const std::uint16_t count = bytes.u16(4).value_or(0);
        for (std::uint16_t i = 0; i < count; ++i) {
            const auto id = bytes.u16(6 + 14u * i + 12);
            if (!id) break;
            if (auto image = reader.IconImage(*id)) {
                for (std::uint8_t b : *image) sum += b;
            }
        }
    }
    // The low-level walk, one level below each root entry.
    for (const glyphary::TResourceEntry& type : reader.RootEntries()) {
        for (const glyphary::TResourceEntry& id : reader.DirectoryEntries(type)) {
            sum += reader.EntryDataSize(id) + reader.ChildIsDirectory(id);
            if (auto name = reader.EntryName(id)) sum += name->index();
            if (auto bytes = reader.EntryData(id); bytes && !bytes->empty()) sum += bytes->front();
        }
    }
    sink = sum;
    return 0;
}
