// Opens the input as an NE file and touches every group, the images it names and the names.
#include <cstddef>
#include <cstdint>

#include "core/NeResources.h"

// Keeps the reads of every byte from being optimised away.
static volatile std::size_t sink;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    glyphary::TNeResourceReader reader;
    if (!reader.OpenMemory({data, size})) return 0;
    std::size_t sum = 0;
    for (const glyphary::TNeResource& group : reader.IconGroups()) {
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
    for (const std::string& name : reader.ResidentNames()) sum += name.size();
    sink = sum;
    return 0;
}
