// glyphary-thumbnailer -s SIZE INPUT OUTPUT.png: the thumbnail a file manager shows for an icon,
// cursor, animated cursor, icon library or program. File managers run it on every such file a
// user scrolls past, downloads included, so it bounds itself before it reads anything.
#include <sys/resource.h>

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "core/AtomicFile.h"
#include "core/PngImage.h"
#include "io/Thumbnail.h"

namespace {

constexpr const char* kUsage =
    "usage: glyphary-thumbnailer -s SIZE INPUT OUTPUT.png\n"
    "Writes the thumbnail of an icon, cursor, animated cursor, icon library or program.\n";

#if defined(__SANITIZE_ADDRESS__)
#define GLYPHARY_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GLYPHARY_ASAN 1
#endif
#endif

// Address space for a file read whole at the size cap, its decoded images and the program.
[[maybe_unused]] constexpr rlim_t kMemoryLimit = 1ull << 30;
constexpr rlim_t kCpuSeconds = 10;
constexpr rlim_t kOutputLimit = 64ull << 20;

void limit(int resource, rlim_t value) {
    const rlimit wanted{value, value};
    setrlimit(resource, &wanted);
}

void limitSelf() {
    // Not under the address sanitizer: its shadow memory alone is larger than any sensible limit.
#ifndef GLYPHARY_ASAN
    limit(RLIMIT_AS, kMemoryLimit);
#endif
    limit(RLIMIT_CPU, kCpuSeconds);
    limit(RLIMIT_FSIZE, kOutputLimit);
    limit(RLIMIT_CORE, 0);
}

bool parseSize(std::string_view text, int& size) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), size);
    return ec == std::errc() && end == text.data() + text.size() && size > 0 && size <= 4096;
}

}  // namespace

int main(int argc, char** argv) {
    limitSelf();
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    int size = 0;
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-h" || args[i] == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (args[i] == "-s" || args[i] == "--size") {
            if (i + 1 == args.size() || !parseSize(args[i + 1], size)) {
                std::fputs("glyphary-thumbnailer: -s needs a size from 1 to 4096\n", stderr);
                return 2;
            }
            ++i;
        } else {
            files.emplace_back(args[i]);
        }
    }
    if (size == 0 || files.size() != 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    try {
        glyphary::RgbaImage image;
        std::string error;
        std::vector<std::uint8_t> png;
        if (!glyphary::MakeThumbnail(files[0], size, image, error) || !glyphary::encodePng(image, png, error) ||
            !glyphary::writeFileAtomically(files[1], png, error)) {
            std::fprintf(stderr, "glyphary-thumbnailer: %s: %s\n", files[0].c_str(), error.c_str());
            return 1;
        }
    } catch (const std::bad_alloc&) {
        // The memory limit was reached: a file no thumbnail is worth.
        std::fprintf(stderr, "glyphary-thumbnailer: %s: out of memory\n", files[0].c_str());
        return 1;
    }
    return 0;
}
