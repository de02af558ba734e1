// Readers given a FIFO, a folder or a device instead of a file: they refuse at once, never wait
// for a writer that will not come.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>
#include <cerrno>
#include <chrono>
#include <functional>
#include <future>

#include "core/AtomicFile.h"
#include "core/FileBytes.h"
#include "core/IcoReader.h"
#include "core/RegularFile.h"
#include "support/TestSupport.h"

using namespace glyphary;

// Each of the five readers is tried on a FIFO with no writer, on the temp folder itself and on
// /dev/zero. Every attempt runs on its own thread, so a reader that blocks shows up as a timed-out
// failure instead of hanging the whole suite.
TEST(RegularFile, ReadersRefuseWhatIsNoRegularFileWithoutWaiting) {
    testsupport::TempDir dir;
    const std::string fifo = dir.file("waiting.ico");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // plain.ico is an ordinary regular file. It is used after the loop to check the flags on the
    // descriptor that OpenRegularFile hands back.
    testsupport::writeFile(dir.path() / "plain.ico", {0, 0, 1, 0});
    std::string error;
    TKvIconList icons;
    int added = 0;
    struct Case {
        const char* reader;
        std::function<bool(const std::string&)> read;  // true when it reads the path
    } cases[] = {
        {"OpenRegularFile",
         [](const std::string& path) {
             const int fd = OpenRegularFile(path);
             if (fd >= 0) ::close(fd);
             return fd >= 0;
         }},
        {"FileBytes::Read", [&](const std::string& path) { return FileBytes::Read(path, error) != nullptr; }},
        {"TPagedFile::Open", [](const std::string& path) { return TPagedFile().Open(path); }},
        {"copyFileAtomically",
         [&](const std::string& path) { return copyFileAtomically(path, dir.file("copy"), error); }},
        {"ReadIcoFile", [&](const std::string& path) { return ReadIcoFile(path, icons, added, error); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reader);
        for (const std::string& path : {fifo, dir.path().string(), std::string("/dev/zero")}) {
            // std::launch::async forces a separate thread, so wait_for below can time out even
            // when open or read blocks inside the reader.
            auto reading = std::async(std::launch::async, c.read, path);
            if (reading.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
                ADD_FAILURE() << "still waiting on " << path;
                // A writer that comes and goes lets the stuck reader end.
                ::close(::open(fifo.c_str(), O_WRONLY | O_NONBLOCK));
            }
            // get() waits for the worker to finish. After a timeout on the FIFO, that wait only
            // ends because of the short-lived writer opened just above.
            EXPECT_FALSE(reading.get()) << path;
        }
    }
    const int fd = OpenRegularFile(dir.file("plain.ico"));
    EXPECT_GE(fd, 0);
    // Whatever flags the open itself used, the returned descriptor must not carry O_NONBLOCK.
    EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0) << "reads of a regular file block as usual";
    ::close(fd);
    // errno is cleared first, so the EISDIR check can only pass if OpenRegularFile set it while
    // refusing the folder.
    errno = 0;
    EXPECT_EQ(OpenRegularFile(dir.path().string()), -1);
    EXPECT_EQ(errno, EISDIR);
}
