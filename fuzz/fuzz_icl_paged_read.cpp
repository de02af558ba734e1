// Libraries read in parts, the way the window opens them, from a file holding the input after
// its first byte, which says how many icons come first. A read in parts that finishes gives
// exactly the icons and names of a whole read; anything else aborts.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/Icl.h"

using namespace glyphary;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const int first = data[0] % 8;
    const ByteView file(data + 1, size - 1);
    // The reader in parts reads files: one in memory serves.
    const int fd = ::memfd_create("fuzz.icl", MFD_CLOEXEC);
    if (fd < 0) return 0;
    for (std::size_t done = 0; done < file.size();) {
        const ssize_t n = ::write(fd, file.data() + done, file.size() - done);
        if (n <= 0) {
            ::close(fd);
            return 0;
        }
        done += static_cast<std::size_t>(n);
    }
    const std::string path = "/proc/self/fd/" + std::to_string(fd);

    TKvIconList parts;
    TKvIclReader reader;
    int added = 0;
    const bool finished = reader.Start(path, first, parts, added) && reader.ReadRest([&](TKvIconList& batch, int, int) {
        parts.TakeLoaded(batch);
        return true;
    });
    if (finished) {
        TKvIconList whole;
        TKvIcl library;
        if (!library.LoadFromData(file, path, whole, added) || whole.Count() != parts.Count()) std::abort();
        for (int i = 0; i < whole.Count(); ++i)
            if (!whole.Items(i).SameAs(parts.Items(i)) || whole.Items(i).Name() != parts.Items(i).Name()) std::abort();
    }
    ::close(fd);
    return 0;
}
