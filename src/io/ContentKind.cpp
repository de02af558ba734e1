#include "io/ContentKind.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string_view>

namespace glyphary {

namespace {

bool startsWith(ByteView head, std::string_view prefix, std::size_t at = 0) {
    return head.size() >= at + prefix.size() && std::memcmp(head.data() + at, prefix.data(), prefix.size()) == 0;
}

// An icon directory: reserved 0, the type, and at least one entry.
bool iconDirectory(ByteView head, std::uint8_t type) {
    return head.size() >= 6 && head[0] == 0 && head[1] == 0 && head[2] == type && head[3] == 0 &&
           (head[4] | head[5]) != 0;
}

// An XML document or an <svg> element, after a byte-order mark and white space: SVG is the only
// XML read as a picture.
bool svgStart(ByteView head) {
    using namespace std::string_view_literals;
    std::size_t at = startsWith(head, "\xef\xbb\xbf"sv) ? 3 : 0;
    while (at < head.size() && (head[at] == ' ' || head[at] == '\t' || head[at] == '\r' || head[at] == '\n')) ++at;
    return startsWith(head, "<?xml", at) || startsWith(head, "<svg", at) || startsWith(head, "<!DOCTYPE svg", at);
}

}  // namespace

std::string ContentKind(ByteView head) {
    using namespace std::string_view_literals;
    if (iconDirectory(head, 1)) return "ICO";
    if (iconDirectory(head, 2)) return "CUR";
    if (startsWith(head, "RIFF") && startsWith(head, "ACON", 8)) return "ANI";
    if (startsWith(head, "MZ")) return "EXE";
    if (startsWith(head, "KVSOFT_PICTOFORM_LIBRARY")) return "ILB";
    if (startsWith(head, "\x89PNG\r\n\x1a\n"sv)) return "PNG";
    if (startsWith(head, "GIF87a") || startsWith(head, "GIF89a")) return "GIF";
    if (startsWith(head, "\xff\xd8\xff"sv)) return "JPG";
    if (startsWith(head, "II*\0"sv) || startsWith(head, "MM\0*"sv)) return "TIF";
    if (startsWith(head, "8BPS")) return "PSD";
    if (startsWith(head, "\x59\xa6\x6a\x95"sv)) return "RAS";
    if (startsWith(head, "\x01\xda"sv)) return "SGI";
    if (startsWith(head, "\xd7\xcd\xc6\x9a"sv)) return "WMF";
    if (startsWith(head, "\x01\0\0\0"sv) && startsWith(head, " EMF", 40)) return "EMF";
    if (startsWith(head, "/* XPM */")) return "XPM";
    if (svgStart(head)) return "SVG";
    // Compressed SVG is the only gzip stream read as a picture.
    if (startsWith(head, "\x1f\x8b"sv)) return "SVGZ";
    // A bitmap file header: "BM", then the reserved words, which are zero.
    if (startsWith(head, "BM") && head.size() >= 10 && (head[6] | head[7] | head[8] | head[9]) == 0) return "BMP";
    // Netpbm: "P1" to "P6" followed by white space.
    if (head.size() >= 3 && head[0] == 'P' && head[1] >= '1' && head[1] <= '6' &&
        (head[2] == ' ' || head[2] == '\n' || head[2] == '\r' || head[2] == '\t'))
        return "PBM";
    // PCX: maker 10, a known version, run-length encoding, 1 to 8 bits per plane.
    if (head.size() >= 4 && head[0] == 10 && (head[1] <= 5 && head[1] != 1) && head[2] == 1 &&
        (head[3] == 1 || head[3] == 2 || head[3] == 4 || head[3] == 8))
        return "PCX";
    return {};
}

std::string FileContentKind(const std::string& fileName) {
    // Non-blocking, so that a pipe or device named like a file cannot hold the reader up.
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {};
    std::uint8_t head[kContentHeadSize];
    struct stat st {};
    ssize_t read = -1;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) read = ::read(fd, head, sizeof head);
    ::close(fd);
    return read > 0 ? ContentKind(ByteView(head, static_cast<std::size_t>(read))) : std::string();
}

}  // namespace glyphary
