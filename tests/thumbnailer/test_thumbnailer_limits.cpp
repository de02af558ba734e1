// The thumbnailer program run as a file manager runs it, on files made to cost it dearly.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "core/PngImage.h"
#include "io/Thumbnail.h"
#include "support/HostileFiles.h"
#include "support/IconFixtures.h"
#include "support/TestSupport.h"

using namespace glyphary;

namespace {

// Peak memory a run may take: under the address sanitizer its own bookkeeping comes on top.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kSlackKiB = 256 << 10;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr long kSlackKiB = 256 << 10;
#else
constexpr long kSlackKiB = 0;
#endif
#else
constexpr long kSlackKiB = 0;
#endif

struct Outcome {
    int status = -1;  // exit status, or -signal
    long peakKiB = 0;
    double seconds = 0;
};

Outcome runThumbnailer(const std::string& input, const std::string& output, const char* size = "256") {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        execl(GLYPHARY_THUMBNAILER_PATH, GLYPHARY_THUMBNAILER_PATH, "-s", size, input.c_str(), output.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    Outcome run;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    run.peakKiB = usage.ru_maxrss;
    return run;
}

// A PNG signature and header claiming `side` x `side`, with no image data.
std::vector<std::uint8_t> pngHeaderClaiming(std::uint32_t side) {
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (std::uint32_t v : {side, side}) {
        png.insert(png.end(), {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                               static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)});
    }
    png.insert(png.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return png;
}

// A DIB header claiming a bitmap of `width` x `height` at 32 bits, with a few bytes of pixels.
std::vector<std::uint8_t> dibClaiming(std::int32_t width, std::int32_t height) {
    std::vector<std::uint8_t> dib(40 + 64, 0);
    putU32(&dib[0], 40);
    putU32(&dib[4], static_cast<std::uint32_t>(width));
    putU32(&dib[8], static_cast<std::uint32_t>(height));
    putU16(&dib[12], 1);
    putU16(&dib[14], 32);
    return dib;
}

}  // namespace

TEST(ThumbnailerLimits, WritesTheThumbnailAndRefusesBadArguments) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("a.ico"), testsupport::icoFile({testsupport::iconBlock(48, 48, 32)}));
    EXPECT_EQ(runThumbnailer(dir.file("a.ico"), dir.file("a.png"), "128").status, 0);
    RgbaImage image;
    std::string error;
    ASSERT_TRUE(decodePng(testsupport::readFile(dir.file("a.png")), image, error)) << error;
    EXPECT_EQ(image.width, 48);
    for (const char* size : {"0", "-5", "12x", "99999"})
        EXPECT_EQ(runThumbnailer(dir.file("a.ico"), dir.file("b.png"), size).status, 2) << size;
    EXPECT_FALSE(std::filesystem::exists(dir.file("b.png")));
}

TEST(ThumbnailerLimits, FileOverTheCapIsRefusedUnread) {
    testsupport::TempDir dir;
    // Sparse: as large as it claims without taking the disk space.
    const std::string big = dir.file("big.exe");
    const int fd = open(big.c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, "MZ", 2), 2);
    ASSERT_EQ(ftruncate(fd, static_cast<off_t>(kMaxThumbnailInput + 1)), 0);
    close(fd);
    const Outcome run = runThumbnailer(big, dir.file("big.png"));
    EXPECT_EQ(run.status, 1);
    EXPECT_LT(run.peakKiB, (32 << 10) + kSlackKiB);
    EXPECT_LT(run.seconds, 5.0);  // reading it would take far longer on a loaded machine too
    EXPECT_FALSE(std::filesystem::exists(dir.file("big.png")));
}

// Files that claim huge images, or huge counts, finish promptly in little memory, with a
// thumbnail of what they really hold or a refusal, never a crash or a kill by the limits.
TEST(ThumbnailerLimits, FilesClaimingHugeSizesStaySmall) {
    using namespace testsupport;
    const auto small = iconBlock(16, 16, 32);
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"png-claims.ico", icoFile({pngHeaderClaiming(1u << 30)})},
        {"png-claims-with-small.ico", icoFile({small, pngHeaderClaiming(60000)})},
        {"dib-claims.ico", icoFile({dibClaiming(0x7FFFFFFF, 0x7FFFFFFE)})},
        {"dib-claims.cur", icoFile({dibClaiming(65535, 131070)}, 2)},
        {"entries.ico", icoEntriesOnOneBlock(65535, small)},
        {"steps.ani", aniRepeatingFrame(icoFile({small}), 1'000'000)},
        {"frame-claims.ani", aniRepeatingFrame(icoFile({pngHeaderClaiming(1u << 20)}), 3)},
        {"groups.icl", iclSharedGroupTable(60000, 4000, small)},
        {"directories.dll", peOverlappingDirectories(20000, PeChainEnd::SubDirectory)},
    };
    testsupport::TempDir dir;
    for (const auto& c : cases) {
        writeFile(dir.file(c.name), c.bytes);
        const Outcome run = runThumbnailer(dir.file(c.name), dir.file("out.png"));
        EXPECT_TRUE(run.status == 0 || run.status == 1) << c.name << " ended with " << run.status;
        EXPECT_LT(run.peakKiB, (64 << 10) + kSlackKiB) << c.name;
        EXPECT_LT(run.seconds, 10.0) << c.name;
    }
}
