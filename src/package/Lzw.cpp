#include "Lzw.h"

#include <archive.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace glyphary {

namespace {

// Room for many chunks, so that the decompression and the reader rarely wait for each other;
// bounded, so that a huge stream never sits in memory.
constexpr std::size_t kBufferSize = 1 << 20;
constexpr std::size_t kChunk = 64 * 1024;

}  // namespace

struct TLzwDecompressor::Source {
    int file = -1;
    std::vector<char> block = std::vector<char>(kChunk);
    ~Source() {
        if (file >= 0) ::close(file);
    }
};

TLzwDecompressor::TLzwDecompressor(std::stop_token cancel) : cancel_(std::move(cancel)) {
    if (cancel_.stop_possible()) onCancel_.emplace(cancel_, Wake{this});
}

TLzwDecompressor::~TLzwDecompressor() { Stop(); }

bool TLzwDecompressor::Start(const std::string& fileName, std::uint64_t offset) {
    Stop();
    auto source = std::make_unique<Source>();
    source->file = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (source->file < 0) return false;
    // Whatever has arrived is passed on, so a slow source is decompressed as it comes.
    auto readSource = [](archive*, void* data, const void** block) -> la_ssize_t {
        auto* from = static_cast<Source*>(data);
        *block = from->block.data();
        ssize_t n;
        do n = ::read(from->file, from->block.data(), from->block.size());
        while (n < 0 && errno == EINTR);
        return n;
    };
    archive* reader = archive_read_new();
    archive_read_support_filter_compress(reader);
    archive_read_support_format_raw(reader);
    archive_entry* entry = nullptr;
    // A stream at the very start needs no seek, so it may also come from a pipe. Anything but a
    // compress stream would pass through the raw reader unchanged.
    bool ok = (offset == 0 || ::lseek(source->file, static_cast<off_t>(offset), SEEK_SET) >= 0) &&
              archive_read_open(reader, source.get(), nullptr, readSource, nullptr) == ARCHIVE_OK &&
              archive_read_next_header(reader, &entry) == ARCHIVE_OK &&
              archive_filter_code(reader, 0) == ARCHIVE_FILTER_COMPRESS;
    if (!ok) {
        archive_read_free(reader);
        return false;
    }
    std::lock_guard lock(mutex_);
    buffer_.assign(kBufferSize, 0);
    head_ = count_ = 0;
    // A cancel that came before stays in force.
    stop_ = cancel_.stop_requested();
    error_.clear();
    producing_ = true;
    thread_ = std::thread(&TLzwDecompressor::Produce, this, reader, std::move(source));
    return true;
}

std::size_t TLzwDecompressor::Read(std::uint8_t* out, std::size_t size) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return stop_ || count_ > 0 || !producing_; });
    if (stop_) return 0;
    const std::size_t n = std::min(count_, size);
    if (n == 0) return 0;
    const std::size_t first = std::min(n, buffer_.size() - head_);
    std::memcpy(out, buffer_.data() + head_, first);
    std::memcpy(out + first, buffer_.data(), n - first);
    head_ = (head_ + n) % buffer_.size();
    count_ -= n;
    changed_.notify_all();
    return n;
}

void TLzwDecompressor::RequestStop() {
    std::lock_guard lock(mutex_);
    stop_ = true;
    changed_.notify_all();
}

void TLzwDecompressor::Stop() {
    RequestStop();
    if (thread_.joinable()) thread_.join();
}

std::string TLzwDecompressor::Error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

void TLzwDecompressor::Produce(archive* reader, std::unique_ptr<Source> source) {
    std::vector<std::uint8_t> chunk(kChunk);
    std::string error;
    for (;;) {
        la_ssize_t n = archive_read_data(reader, chunk.data(), chunk.size());
        if (n < 0) error = archive_error_string(reader) ? archive_error_string(reader) : "decompression failed";
        if (n <= 0 || !Put(chunk.data(), static_cast<std::size_t>(n))) break;
    }
    archive_read_free(reader);
    source.reset();
    std::lock_guard lock(mutex_);
    error_ = error;
    producing_ = false;
    changed_.notify_all();
}

// False when a stop was requested before everything was put.
bool TLzwDecompressor::Put(const std::uint8_t* data, std::size_t size) {
    std::unique_lock lock(mutex_);
    while (size) {
        changed_.wait(lock, [&] { return stop_ || count_ < buffer_.size(); });
        if (stop_) return false;
        const std::size_t tail = (head_ + count_) % buffer_.size();
        const std::size_t n = std::min({size, buffer_.size() - count_, buffer_.size() - tail});
        std::memcpy(buffer_.data() + tail, data, n);
        count_ += n;
        data += n;
        size -= n;
        changed_.notify_all();
    }
    return true;
}

}  // namespace glyphary
