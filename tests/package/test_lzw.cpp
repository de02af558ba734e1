#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

#include "PackageFixture.h"
#include "package/Lzw.h"

using namespace glyphary;

namespace {

// Reads everything the decompressor produces, in small reads.
std::vector<std::uint8_t> drain(TLzwDecompressor& lzw) {
    std::vector<std::uint8_t> out;
    std::uint8_t buffer[1000];
    while (std::size_t n = lzw.Read(buffer, sizeof buffer)) {
        EXPECT_LE(n, sizeof buffer);
        out.insert(out.end(), buffer, buffer + n);
    }
    return out;
}

struct LzwTest : ::testing::Test {
    testsupport::TempDir dir;
    TLzwDecompressor lzw;

    std::string fileWithStreamAt(const std::vector<std::uint8_t>& prefix, const std::vector<std::uint8_t>& data) {
        std::vector<std::uint8_t> file = prefix;
        auto compressed = packagetest::compressBytes(data);
        file.insert(file.end(), compressed.begin(), compressed.end());
        testsupport::writeFile(dir.path() / "f", file);
        return dir.file("f");
    }
};

}  // namespace

TEST_F(LzwTest, DecompressesTheStreamAtAnOffsetInSmallReads) {
    const auto data = packagetest::noise(3 << 20, 1);  // larger than the decompressor's buffer
    ASSERT_TRUE(lzw.Start(fileWithStreamAt({'h', 'e', 'a', 'd'}, data), 4));
    EXPECT_EQ(drain(lzw), data);
    EXPECT_EQ(lzw.Error(), "");

    // Decompressors are independent of each other, and one can be started again.
    TLzwDecompressor other;
    const auto small = packagetest::noise(5000, 2);
    ASSERT_TRUE(other.Start(fileWithStreamAt({}, small), 0));
    ASSERT_TRUE(lzw.Start(dir.file("f"), 0));
    EXPECT_EQ(drain(other), small);
    EXPECT_EQ(drain(lzw), small);
}

TEST_F(LzwTest, RefusesWhatIsNoCompressedStream) {
    testsupport::writeFile(dir.path() / "plain", packagetest::noise(5000, 2));
    EXPECT_FALSE(lzw.Start(dir.file("plain"), 0)) << "raw bytes are not passed through";
    EXPECT_FALSE(lzw.Start(dir.file("missing"), 0));
    const std::string file = fileWithStreamAt({}, packagetest::noise(100, 3));
    EXPECT_FALSE(lzw.Start(file, 1)) << "the stream does not start there";
    EXPECT_FALSE(lzw.Start(file, 1u << 30)) << "past the end";
    std::uint8_t buffer[10];
    EXPECT_EQ(lzw.Read(buffer, sizeof buffer), 0u) << "nothing to wait for";
}

TEST_F(LzwTest, ATruncatedStreamEndsEarlyAndDamageIsReported) {
    const auto data = packagetest::noise(200000, 4);
    auto compressed = packagetest::compressBytes(data);
    testsupport::writeFile(dir.path() / "cut", {compressed.begin(), compressed.begin() + 1000});
    ASSERT_TRUE(lzw.Start(dir.file("cut"), 0));
    auto out = drain(lzw);
    EXPECT_LT(out.size(), data.size());
    EXPECT_TRUE(std::equal(out.begin(), out.end(), data.begin())) << "what comes is the stream's start";

    // Codes that point past the dictionary (while it is not yet full), after the part that is
    // read ahead when the stream is opened.
    const auto large = packagetest::noise(4 << 20, 6);
    auto damaged = packagetest::compressBytes(large);
    for (std::size_t i = damaged.size() / 20; i < damaged.size() / 20 + 40; ++i) damaged[i] = 0xff;
    testsupport::writeFile(dir.path() / "bad", damaged);
    ASSERT_TRUE(lzw.Start(dir.file("bad"), 0));
    EXPECT_LT(drain(lzw).size(), large.size());
    EXPECT_NE(lzw.Error(), "");
}

TEST_F(LzwTest, StopEndsADecompressionThatNoOneReads) {
    // The producer fills the buffer and waits for room; both Stop and the destructor must wake it.
    const std::string file = fileWithStreamAt({}, packagetest::noise(8 << 20, 5));
    ASSERT_TRUE(lzw.Start(file, 0));
    std::uint8_t buffer[1024];
    EXPECT_GT(lzw.Read(buffer, sizeof buffer), 0u);
    lzw.Stop();
    EXPECT_EQ(lzw.Read(buffer, sizeof buffer), 0u);
    TLzwDecompressor unread;
    ASSERT_TRUE(unread.Start(file, 0));
}

TEST_F(LzwTest, ACancelFromAnotherThreadWakesAReadWaitingForData) {
    // The stream comes through a pipe that stays open after its first bytes, so reads wait for
    // data that never comes until the cancel wakes them.
    const std::string pipe = dir.file("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const int writer = ::open(pipe.c_str(), O_RDWR);  // does not wait for a reader
    ASSERT_GE(writer, 0);
    // Opening decompresses a whole 64 KiB block ahead; the bytes sent give more than that and
    // fit in the pipe.
    const auto compressed = packagetest::compressBytes(packagetest::noise(1 << 20, 7));
    const std::size_t sent = 60000;
    ASSERT_GT(compressed.size(), 2 * sent);
    ASSERT_EQ(::write(writer, compressed.data(), sent), static_cast<ssize_t>(sent));

    std::stop_source cancel;
    TLzwDecompressor waiting(cancel.get_token());
    EXPECT_TRUE(waiting.Start(pipe, 0));
    std::uint8_t buffer[4096];
    std::thread canceller;
    while (waiting.Read(buffer, sizeof buffer) > 0)
        if (!canceller.joinable()) canceller = std::thread([&] { cancel.request_stop(); });
    EXPECT_TRUE(canceller.joinable()) << "the first bytes gave data";
    EXPECT_EQ(waiting.Read(buffer, sizeof buffer), 0u) << "a cancelled decompression stays stopped";
    if (canceller.joinable()) canceller.join();
    // The producer may be waiting for the pipe: its end lets it finish.
    ::close(writer);
}
