#include "acquire/GetIconFilesThread.h"

#include <dirent.h>
#include <sys/stat.h>

#include <chrono>
#include <memory>

#include "acquire/FileFilter.h"
#include "core/IconList.h"
#include "core/PathNames.h"
#include "core/Text.h"
#include "io/IconIO.h"
#include "library/FolderListing.h"

namespace glyphary {

namespace {

// Rows go over in batches: small enough that the first ones show at once, large enough that a
// big folder is not handed over one row at a time.
constexpr std::size_t kBatchRows = 256;
constexpr auto kBatchTime = std::chrono::milliseconds(10);

// Plain files, and links to plain files. Devices, pipes and sockets are never opened: reading
// a pipe would wait for a writer that may never come.
bool isPlainFile(DIR* dir, const dirent* entry) {
    if (entry->d_type == DT_REG) return true;
    if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN) return false;
    struct stat st {};
    return ::fstatat(::dirfd(dir), entry->d_name, &st, 0) == 0 && S_ISREG(st.st_mode);
}

class Batcher {
public:
    bool Due(std::size_t size) const {
        return size >= kBatchRows || (size > 0 && std::chrono::steady_clock::now() - last_ >= kBatchTime);
    }
    void Sent() { last_ = std::chrono::steady_clock::now(); }

private:
    // The first rows go over as soon as there are any.
    std::chrono::steady_clock::time_point last_{};
};

}  // namespace

int CountFileIcons(TIconIO& io, const std::string& path) {
    TIconImport* importer = io.FindImporter(extensionOf(path));
    if (!importer || (importer->Flags() & TIconImport::kPageSource)) return 1;
    TKvIconList icons;
    int count = 0;
    if (!io.ImportFile(icons, path, count)) return 1;
    return count > 0 ? count : 1;
}

TGetIconFilesThread::TGetIconFilesThread(std::string filter, std::string folder, TIconFilesSink& sink)
    : thread_([this, filter = std::move(filter), folder = std::move(folder), &sink] {
          Run(filter, folder, sink, stop_);
      }) {}

TGetIconFilesThread::~TGetIconFilesThread() {
    Stop();
    Wait();
}

void TGetIconFilesThread::Wait() {
    if (thread_.joinable()) thread_.join();
}

void TGetIconFilesThread::Run(const std::string& filter, const std::string& folder, TIconFilesSink& sink,
                              const std::atomic<bool>& stop) {
    if (trimText(folder).empty() || trimText(filter).empty()) {
        sink.ScanEnded(false);
        return;
    }
    const std::string base = withTrailingSlash(folder);
    std::vector<std::string> names;
    {
        std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(base.c_str()), ::closedir);
        std::vector<std::string> batch;
        Batcher batcher;
        while (dir) {
            if (stop) {
                sink.ScanEnded(true);
                return;
            }
            const dirent* entry = ::readdir(dir.get());
            if (!entry) break;
            const std::string_view name = entry->d_name;
            if (name == "." || name == ".." || !FilterAccepts(filter, name) || !isPlainFile(dir.get(), entry)) continue;
            batch.emplace_back(name);
            if (batcher.Due(batch.size())) {
                names.insert(names.end(), batch.begin(), batch.end());
                sink.AddFileRows(std::move(batch));
                batch.clear();
                batcher.Sent();
            }
        }
        if (!batch.empty()) {
            names.insert(names.end(), batch.begin(), batch.end());
            sink.AddFileRows(std::move(batch));
        }
    }
    if (stop) {
        sink.ScanEnded(true);
        return;
    }
    // Every row is shown; now what each holds.
    TIconIO io;
    io.Initialize("");
    std::vector<int> counts;
    Batcher batcher;
    int first = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (stop) {
            sink.ScanEnded(true);
            return;
        }
        counts.push_back(CountFileIcons(io, base + names[i]));
        if (batcher.Due(counts.size())) {
            const int n = static_cast<int>(counts.size());
            sink.SetIconCounts(first, std::move(counts));
            counts.clear();
            first += n;
            batcher.Sent();
        }
    }
    if (!counts.empty()) sink.SetIconCounts(first, std::move(counts));
    sink.ScanEnded(false);
}

}  // namespace glyphary
