#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "PackageFixture.h"
#include "package/Lzw.h"

using namespace glyphary;

namespace {

// Reads everything the component produces, the way the import does.
std::vector<std::uint8_t> drain() {
    std::vector<std::uint8_t> out;
    std::uint8_t buffer[1024];
    for (;;) {
        int n = LzwReadData(buffer, sizeof buffer);
        EXPECT_LE(n, 1024);
        if (n > 0) out.insert(out.end(), buffer, buffer + n);
        else if (!LzwIsDecompressing() && LzwReadData(buffer, sizeof buffer) == 0) break;
        else std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return out;
}

struct LzwTest : ::testing::Test {
    testsupport::TempDir dir;
    void SetUp() override { ASSERT_TRUE(LzwInitialize()); }
    void TearDown() override { LzwClose(); }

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
    const auto data = packagetest::noise(3 << 20, 1);  // larger than the component's buffer
    ASSERT_TRUE(LzwDecompressFilePos(fileWithStreamAt({'h', 'e', 'a', 'd'}, data), 4));
    EXPECT_EQ(drain(), data);
    EXPECT_EQ(LzwLastError(), "");
    EXPECT_FALSE(LzwInitialize()) << "one user at a time";
}

TEST_F(LzwTest, RefusesWhatIsNoCompressedStream) {
    testsupport::writeFile(dir.path() / "plain", packagetest::noise(5000, 2));
    EXPECT_FALSE(LzwDecompressFilePos(dir.file("plain"), 0)) << "raw bytes are not passed through";
    EXPECT_FALSE(LzwDecompressFilePos(dir.file("missing"), 0));
    const std::string file = fileWithStreamAt({}, packagetest::noise(100, 3));
    EXPECT_FALSE(LzwDecompressFilePos(file, 1)) << "the stream does not start there";
    EXPECT_FALSE(LzwDecompressFilePos(file, 1u << 30)) << "past the end";
}

TEST_F(LzwTest, ATruncatedStreamEndsEarlyAndDamageIsReported) {
    const auto data = packagetest::noise(200000, 4);
    auto compressed = packagetest::compressBytes(data);
    testsupport::writeFile(dir.path() / "cut", {compressed.begin(), compressed.begin() + 1000});
    ASSERT_TRUE(LzwDecompressFilePos(dir.file("cut"), 0));
    auto out = drain();
    EXPECT_LT(out.size(), data.size());
    EXPECT_TRUE(std::equal(out.begin(), out.end(), data.begin())) << "what comes is the stream's start";

    // Codes that point past the dictionary (while it is not yet full), after the part that is
    // read ahead when the stream is opened.
    const auto large = packagetest::noise(4 << 20, 6);
    auto damaged = packagetest::compressBytes(large);
    for (std::size_t i = damaged.size() / 20; i < damaged.size() / 20 + 40; ++i) damaged[i] = 0xff;
    testsupport::writeFile(dir.path() / "bad", damaged);
    ASSERT_TRUE(LzwDecompressFilePos(dir.file("bad"), 0));
    EXPECT_LT(drain().size(), large.size());
    EXPECT_NE(LzwLastError(), "");
}

TEST_F(LzwTest, EndStopsARunningDecompression) {
    const auto data = packagetest::noise(8 << 20, 5);
    ASSERT_TRUE(LzwDecompressFilePos(fileWithStreamAt({}, data), 0));
    std::uint8_t buffer[1024];
    while (LzwReadData(buffer, sizeof buffer) == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    LzwEndDecompress();  // the producer is blocked on a full buffer and must wake up
    EXPECT_FALSE(LzwIsDecompressing());
}
