// Catalogue files of every generation. The first byte picks the format: 0 the current one,
// 1 the previous one, 2 the older list, 3 the oldest ini list. A catalogue that was read must
// read back from what it writes unchanged.
#include <cstdint>

#include "library/Catalogue.h"

using namespace glyphary;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const ByteView body{data + 1, size - 1};
    const TProgramHome home("/nonexistent-glyphary-home");
    switch (data[0] % 4) {
        case 0:
        case 1: {
            TLibraryCatalogue first(home);
            first.ReadCatalogueData(body, data[0] % 4 == 1);
            const std::vector<std::uint8_t> written = first.CatalogueData();
            TLibraryCatalogue second(home);
            second.ReadCatalogueData(written, false);
            if (second.CatalogueData() != written) __builtin_trap();
            break;
        }
        case 2: {
            TFolder root(TLibraryCatalogue::kRootCaption);
            ReadOldList(body, root);
            break;
        }
        default: {
            TFolder root(TLibraryCatalogue::kRootCaption);
            ReadOldIniList(TIniFile::FromData(body), root);
            break;
        }
    }
    return 0;
}
