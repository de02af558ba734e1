#include "PublishThread.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "Lzw.h"
#include "core/AtomicFile.h"
#include "core/EngineText.h"
#include "core/FileNames.h"
#include "core/Gbk.h"
#include "core/IniFile.h"
#include "core/RegularFile.h"

namespace glyphary {

namespace {

constexpr std::size_t kCopyChunk = 64 * 1024;
// A new name is tried this often when another writer takes the chosen one first.
constexpr int kNameAttempts = 100;
std::string decompressionStopped() { return EngineText("engine", "解压缩线程已终止"); }
std::string importStopped() { return EngineText("engine", "导入线程已终止"); }

bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Copies `size` bytes at `offset` of `from` to the end of `to`; false when `from` is shorter
// or a stop was requested.
bool copyRange(int from, std::uint64_t offset, std::uint64_t size, int to, std::stop_token stop, std::string& error) {
    std::vector<std::uint8_t> chunk(kCopyChunk);
    while (size) {
        if (stop.stop_requested()) {
            error = importStopped();
            return false;
        }
        ssize_t n =
            ::pread(from, chunk.data(), std::min<std::uint64_t>(size, chunk.size()), static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? std::strerror(errno) : "Stream read error";
            return false;
        }
        if (!writeAll(to, chunk.data(), static_cast<std::size_t>(n))) {
            error = std::strerror(errno);
            return false;
        }
        offset += static_cast<std::uint64_t>(n);
        size -= static_cast<std::uint64_t>(n);
    }
    return true;
}

// One folder or file name from a package: no separators, control characters, "." or "..".
std::string safeComponent(std::string_view text) {
    std::string name;
    for (char c : text)
        if (static_cast<unsigned char>(c) >= ' ' && c != 127) name += c;
    name = std::string(trimText(name));
    return name == "." || name == ".." ? "" : name;
}

// The components of a Windows path from a package, without a drive and without anything that
// would climb out of the folder they are put in.
std::vector<std::string> safeComponents(const std::string& gbkPath) {
    std::string path = gbkToUtf8(gbkPath);
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]))) path.erase(0, 2);
    std::vector<std::string> components;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = std::min(path.find('/', start), path.size());
        if (std::string name = safeComponent(std::string_view(path).substr(start, end - start)); !name.empty())
            components.push_back(name);
        start = end + 1;
    }
    return components;
}

// The library's file name without extension: the entry's file name, else its library name.
std::string libraryBaseName(const TPublishLibraryItem& entry) {
    for (const std::string* text : {&entry.FileName, &entry.Name}) {
        std::vector<std::string> components = safeComponents(*text);
        if (components.empty()) continue;
        std::string base = components.back();
        if (std::size_t dot = base.rfind('.'); dot != std::string::npos) base.erase(dot);
        if (!trimText(base).empty()) return base;
    }
    return "library";
}

std::string libraryFolderOf(const TPublishLibraryItem& entry, const std::string& libraryFolder, std::string& error) {
    std::string folder = libraryFolder;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = FillText(EngineText("engine", "创建目录 %1 失败"), {folder});
        return "";
    }
    for (const std::string& name : SafeCategoryFolders(entry.Category)) {
        folder += "/" + name;
        if (::mkdir(folder.c_str(), 0777) != 0 && !(errno == EEXIST && std::filesystem::is_directory(folder, ec))) {
            error = FillText(EngineText("engine", "创建目录 %1 失败"), {folder});
            return "";
        }
    }
    return folder;
}

}  // namespace

std::vector<std::string> SafeCategoryFolders(const std::string& category) { return safeComponents(category); }

int DecompressionPercent(std::int64_t received, std::int64_t total) {
    return total > 0 ? static_cast<int>(std::min<std::int64_t>(70, 70 * received / total)) : 70;
}

std::string MakeLibraryPath(const TPublishLibraryItem& entry, const std::string& libraryFolder, std::string& error) {
    const std::string folder = libraryFolderOf(entry, libraryFolder, error);
    if (folder.empty()) return "";
    // Each number is appended to the previous candidate: x.icl, x1.icl, x12.icl, ...
    std::string base = libraryBaseName(entry);
    for (int n = 1; existsIgnoringCase(folder, base + ".icl"); ++n) base += std::to_string(n);
    return folder + "/" + base + ".icl";
}

TPublishThread::TPublishThread(TPublishIconLibrary& package, std::vector<int> chosen, std::string libraryFolder,
                               TPublishCallbacks callbacks)
    : package_(package),
      chosen_(std::move(chosen)),
      libraryFolder_(std::move(libraryFolder)),
      callbacks_(std::move(callbacks)) {}

TPublishThread::~TPublishThread() {
    Stop();
    WaitFor();
}

void TPublishThread::Start() {
    thread_ = std::thread([this] { Execute(); });
}

void TPublishThread::WaitFor() {
    if (thread_.joinable()) thread_.join();
}

void TPublishThread::Report(const std::string& message, int percent) {
    // Repeating the same text and percentage would only keep the receiver busy.
    if (message == lastMessage_ && percent == lastPercent_) return;
    lastMessage_ = message;
    lastPercent_ = percent;
    if (callbacks_.Progress) callbacks_.Progress(message, percent);
}

bool TPublishThread::Execute() {
    lastError_.clear();
    // A private file (mode 0600, unpredictable name) in the temporary folder, unlinked at once:
    // only the open descriptor reaches it, and it is gone however the program ends, Ctrl-C too.
    std::string temporaryName = (std::filesystem::temp_directory_path() / "SPLXXXXXX").string();
    int temporary = ::mkstemp(temporaryName.data());
    if (temporary >= 0) ::unlink(temporaryName.c_str());
    std::uint64_t headerSize = 0;
    bool ok = false;
    if (!package_.ReadHeader(headerSize)) {
        Fail(package_.LastError());
        Report(EngineText("engine", "此文件不是晶墨发行库"), 0);
    } else if (temporary < 0 || !DecompressPackage(headerSize, temporary)) {
        if (temporary < 0) Fail(EngineText("engine", "拷贝图标库文件头失败"));
        Report(EngineText("engine", "解压缩文件失败"), 0);
    } else if (!ExtractLibraries(temporary, headerSize)) {
        Report(EngineText("engine", "导入图标库失败"), 70);
    } else {
        Report(FillText(EngineText("engine", "晶墨发行库 [%1] 已经被导入"), {gbkToUtf8(package_.Title())}), 100);
        ok = true;
    }
    if (temporary >= 0) ::close(temporary);
    if (callbacks_.End) callbacks_.End();
    return ok;
}

bool TPublishThread::DecompressPackage(std::uint64_t headerSize, int temporary) {
    const std::int64_t total = package_.TotalSize();
    Report(EngineText("engine", "开始解压缩发行库..."), 0);
    // The stream's bytes land at the same offset as in the package.
    int packageFile = OpenRegularFile(package_.FileName());
    std::string error;
    bool copied = packageFile >= 0 && copyRange(packageFile, 0, headerSize, temporary, stop_.get_token(), error);
    if (packageFile >= 0) ::close(packageFile);
    if (stop_.stop_requested()) return Fail(decompressionStopped());
    if (!copied) return Fail(EngineText("engine", "拷贝图标库文件头失败"));

    // Ended on every way out of here, so that it is never left waiting for room in its buffer.
    TLzwDecompressor lzw(stop_.get_token());
    if (!lzw.Start(package_.FileName(), headerSize)) return Fail(EngineText("engine", "LZW 解压缩失败"));
    std::vector<std::uint8_t> buffer(kCopyChunk);
    std::int64_t received = 0;
    // Nothing past the libraries is used: a stream that decompresses to more is not followed to
    // its end (it could fill the disk).
    while (received < total) {
        const std::size_t n = lzw.Read(buffer.data(), buffer.size());
        if (n == 0) break;
        if (!writeAll(temporary, buffer.data(), n)) return Fail(std::strerror(errno));
        received += static_cast<std::int64_t>(n);
        Report(EngineText("engine", "解压缩发行库..."), DecompressionPercent(received, total));
    }
    if (stop_.stop_requested()) return Fail(decompressionStopped());
    if (received < total && !lzw.Error().empty()) return Fail(EngineText("engine", "LZW 解压缩失败"));
    Report(EngineText("engine", "解压缩发行库完成"), 70);
    return true;
}

bool TPublishThread::ExtractLibraries(int temporary, std::uint64_t headerSize) {
    std::uint64_t offset = headerSize;
    const int count = package_.Count();
    for (int i = 0; i < count; ++i) {
        const TPublishLibraryItem& entry = package_.Items(i);
        const std::uint64_t size = static_cast<std::uint64_t>(entry.Size);
        if (std::find(chosen_.begin(), chosen_.end(), i) == chosen_.end() || size == 0) {
            offset += size;
            continue;
        }
        std::string error, path;
        // Written beside its final name and moved there without replacing anything, so a failed
        // copy leaves no half-written library and a file that appears meanwhile is never overwritten.
        for (int attempt = 0; path.empty() && attempt < kNameAttempts; ++attempt) {
            std::string target = MakeLibraryPath(entry, libraryFolder_, error);
            if (target.empty()) return Fail(error);
            std::string partName = folderOf(target) + ".SPLXXXXXX";
            int part = createUniqueFile(partName, 0666);
            if (part < 0) return Fail(std::strerror(errno));
            bool copied = copyRange(temporary, offset, size, part, stop_.get_token(), error);
            if (::close(part) != 0 && copied) {
                copied = false;
                error = std::strerror(errno);
            }
            if (copied && renameWithoutReplacing(partName, target, error))
                path = target;
            else
                ::unlink(partName.c_str());
            if (!copied) return Fail(error);
        }
        if (path.empty()) return Fail(error);
        offset += size;
        if (callbacks_.Register) {
            std::string folderPath;
            for (const std::string& name : SafeCategoryFolders(entry.Category)) folderPath += "\\" + name;
            callbacks_.Register(folderPath.empty() ? "\\" : folderPath, path);
        }
        Report(FillText(EngineText("engine", "图标库 [%1] 已经导入"), {gbkToUtf8(entry.Name)}),
               std::min(100, 70 + 30 * (i + 1) / count));
    }
    return true;
}

}  // namespace glyphary
