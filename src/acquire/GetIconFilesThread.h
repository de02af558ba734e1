#pragma once
// The scan that fills the file pane: the files of one folder (not its subfolders) whose
// extension passes the filter, in the order the folder lists them, then how many icons each
// holds. It runs on a thread of its own and hands its results over in batches, so a folder of
// any size never holds up the caller; a stop request is seen before every entry and every
// count, and nothing is handed over after it.
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace glyphary {

class TIconIO;

// Receives a scan's results, on the scan's thread.
class TIconFilesSink {
public:
    virtual ~TIconFilesSink() = default;
    // File names without folder, continuing the rows handed over before.
    virtual void AddFileRows(std::vector<std::string> names) = 0;
    // Icon counts (each at least 1) of the rows first, first + 1, ...
    virtual void SetIconCounts(int first, std::vector<int> counts) = 0;
    // The last call of a scan: it ran to its end, or stopped when asked.
    virtual void ScanEnded(bool stopped) = 0;
};

// The number of icons a file gives when imported through the registry, at least 1. Image files
// hold no icons of their own and count 1 without being decoded; so does a file that cannot be
// read.
int CountFileIcons(TIconIO& io, const std::string& path);

class TGetIconFilesThread {
public:
    // Starts at once. `sink` must outlive the scan.
    TGetIconFilesThread(std::string filter, std::string folder, TIconFilesSink& sink);
    // Stops the scan and waits for its end.
    ~TGetIconFilesThread();
    TGetIconFilesThread(const TGetIconFilesThread&) = delete;
    TGetIconFilesThread& operator=(const TGetIconFilesThread&) = delete;

    // Asks the scan to stop and returns at once; it hands nothing over from then on.
    void Stop() { stop_ = true; }
    void Wait();

    // The scan itself, on the caller's thread.
    static void Run(const std::string& filter, const std::string& folder, TIconFilesSink& sink,
                    const std::atomic<bool>& stop);

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace glyphary
