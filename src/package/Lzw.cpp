#include "Lzw.h"

#include <archive.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace glyphary {

namespace {

// Large enough that the reader, which waits 10 ms whenever the buffer is empty, is never the
// bottleneck; small enough that a huge stream never sits in memory.
constexpr std::size_t kBufferSize = 1 << 20;
constexpr std::size_t kChunk = 64 * 1024;

struct Source {
    std::FILE* file = nullptr;
    std::vector<char> block = std::vector<char>(kChunk);
};

la_ssize_t readSource(archive*, void* data, const void** block) {
    auto* source = static_cast<Source*>(data);
    *block = source->block.data();
    std::size_t n = std::fread(source->block.data(), 1, source->block.size(), source->file);
    return std::ferror(source->file) ? -1 : static_cast<la_ssize_t>(n);
}

class Component {
public:
    ~Component() { End(); }

    bool Initialize() {
        std::lock_guard lock(mutex_);
        if (initialized_) return false;
        initialized_ = true;
        return true;
    }

    bool Start(const std::string& fileName, std::uint64_t offset) {
        {
            std::lock_guard lock(mutex_);
            if (!initialized_ || producing_) return false;
        }
        Join();
        auto source = std::make_unique<Source>();
        source->file = std::fopen(fileName.c_str(), "rb");
        if (!source->file) return false;
        archive* reader = archive_read_new();
        archive_read_support_filter_compress(reader);
        archive_read_support_format_raw(reader);
        archive_entry* entry = nullptr;
        // Anything but a compress stream would pass through the raw reader unchanged.
        bool ok = ::fseeko(source->file, static_cast<off_t>(offset), SEEK_SET) == 0 &&
                  archive_read_open(reader, source.get(), nullptr, readSource, nullptr) == ARCHIVE_OK &&
                  archive_read_next_header(reader, &entry) == ARCHIVE_OK &&
                  archive_filter_code(reader, 0) == ARCHIVE_FILTER_COMPRESS;
        if (!ok) {
            archive_read_free(reader);
            std::fclose(source->file);
            return false;
        }
        std::lock_guard lock(mutex_);
        buffer_.assign(kBufferSize, 0);
        head_ = count_ = 0;
        stop_ = false;
        error_.clear();
        producing_ = true;
        thread_ = std::thread(&Component::Produce, this, reader, std::move(source));
        return true;
    }

    int Read(std::uint8_t* out, int size) {
        std::lock_guard lock(mutex_);
        std::size_t n = std::min(count_, static_cast<std::size_t>(std::max(size, 0)));
        for (std::size_t i = 0; i < n; ++i) out[i] = buffer_[(head_ + i) % buffer_.size()];
        if (n) {
            head_ = (head_ + n) % buffer_.size();
            count_ -= n;
            changed_.notify_all();
        }
        return static_cast<int>(n);
    }

    bool Producing() {
        std::lock_guard lock(mutex_);
        return producing_;
    }

    void End() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
            changed_.notify_all();
        }
        Join();
    }

    void Close() {
        End();
        std::lock_guard lock(mutex_);
        initialized_ = false;
        buffer_ = {};
        count_ = 0;
    }

    std::string Error() {
        std::lock_guard lock(mutex_);
        return error_;
    }

private:
    void Join() {
        if (thread_.joinable()) thread_.join();
    }

    void Produce(archive* reader, std::unique_ptr<Source> source) {
        std::vector<std::uint8_t> chunk(kChunk);
        std::string error;
        for (;;) {
            la_ssize_t n = archive_read_data(reader, chunk.data(), chunk.size());
            if (n < 0) error = archive_error_string(reader) ? archive_error_string(reader) : "decompression failed";
            if (n <= 0 || !Put(chunk.data(), static_cast<std::size_t>(n))) break;
        }
        archive_read_free(reader);
        std::fclose(source->file);
        std::lock_guard lock(mutex_);
        error_ = error;
        producing_ = false;
    }

    // False when a stop was requested while waiting for room.
    bool Put(const std::uint8_t* data, std::size_t size) {
        std::unique_lock lock(mutex_);
        while (size) {
            changed_.wait(lock, [&] { return stop_ || count_ < buffer_.size(); });
            if (stop_) return false;
            std::size_t n = std::min(size, buffer_.size() - count_);
            for (std::size_t i = 0; i < n; ++i) buffer_[(head_ + count_ + i) % buffer_.size()] = data[i];
            count_ += n;
            data += n;
            size -= n;
        }
        return true;
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::thread thread_;
    std::vector<std::uint8_t> buffer_;
    std::size_t head_ = 0, count_ = 0;
    bool initialized_ = false, producing_ = false, stop_ = false;
    std::string error_;
};

Component& component() {
    static Component instance;
    return instance;
}

}  // namespace

bool LzwInitialize() { return component().Initialize(); }
bool LzwDecompressFilePos(const std::string& fileName, std::uint64_t offset) { return component().Start(fileName, offset); }
int LzwReadData(std::uint8_t* buffer, int size) { return component().Read(buffer, size); }
bool LzwIsDecompressing() { return component().Producing(); }
void LzwEndDecompress() { component().End(); }
void LzwClose() { component().Close(); }
std::string LzwLastError() { return component().Error(); }

}  // namespace glyphary
