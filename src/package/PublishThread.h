#pragma once
// Importing a package: its stream is decompressed into a private temporary file, and every
// chosen library is written as a new .icl file under the Library folder and handed on for
// registration in the catalogue. Progress, registration and the end are reported through
// callbacks, called on the thread that runs the import.
#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "Publish.h"

namespace glyphary {

struct TPublishCallbacks {
    // A step's text and the percentage done (0..100).
    std::function<void(const std::string& message, int percent)> Progress;
    // A library was written: its catalogue folder path ("\A\B", "\" for the root) and file.
    std::function<void(const std::string& folderPath, const std::string& fileName)> Register;
    // The import is over, whether it succeeded or not.
    std::function<void()> End;
};

class TPublishThread {
public:
    // `chosen` holds 0-based entry numbers of `package`, which must outlive the import.
    TPublishThread(TPublishIconLibrary& package, std::vector<int> chosen, std::string libraryFolder,
                   TPublishCallbacks callbacks);
    // Stops and waits for a running import.
    ~TPublishThread();
    TPublishThread(const TPublishThread&) = delete;
    TPublishThread& operator=(const TPublishThread&) = delete;

    // Runs Execute on a new thread.
    void Start();
    // Asks the import to stop, from any thread: it ends soon in every step, also while it
    // waits for the decompression.
    void Stop() { stop_.request_stop(); }
    void WaitFor();
    // Runs the import on the calling thread. False when a step failed: LastError holds the
    // step's own text, the last progress report the text shown for it.
    bool Execute();

    const std::string& LastError() const { return lastError_; }

private:
    bool DecompressPackage(std::uint64_t headerSize, int temporary);
    bool ExtractLibraries(int temporary, std::uint64_t headerSize);
    void Report(const std::string& message, int percent);
    bool Fail(std::string text) {
        lastError_ = std::move(text);
        return false;
    }

    TPublishIconLibrary& package_;
    std::vector<int> chosen_;
    std::string libraryFolder_;
    TPublishCallbacks callbacks_;
    std::stop_source stop_;
    std::thread thread_;
    std::string lastError_;
    std::string lastMessage_;
    int lastPercent_ = -1;
};

// Where a package entry's library goes: the category's folders below `libraryFolder` (created
// when missing), and the first free name made from the entry's file name: x.icl, x1.icl,
// x12.icl, ... Names from the package are reduced to safe components, so nothing is written
// outside `libraryFolder`. "" with the reason in `error` when a folder cannot be created.
std::string MakeLibraryPath(const TPublishLibraryItem& entry, const std::string& libraryFolder, std::string& error);
// The decompression's share of the progress, 0..70, in 64-bit arithmetic so that streams of
// any size report sensibly (a package whose libraries sum to 0 bytes is done at once).
int DecompressionPercent(std::int64_t received, std::int64_t total);
// The category as safe folder names (UTF-8), in order.
std::vector<std::string> SafeCategoryFolders(const std::string& category);

}  // namespace glyphary
