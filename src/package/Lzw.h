#pragma once
// The decompression of package streams: a compress(1) (".Z") stream starting at an offset of a
// file is decompressed on a background thread into a bounded buffer, from which the owner reads.
// Each object runs its own decompression; nothing is shared between objects.
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

struct archive;

namespace glyphary {

class TLzwDecompressor {
public:
    // A stop requested through `cancel`, from any thread, ends the decompression and wakes a
    // waiting Read.
    explicit TLzwDecompressor(std::stop_token cancel = {});
    // Stops and waits for a running decompression.
    ~TLzwDecompressor();
    TLzwDecompressor(const TLzwDecompressor&) = delete;
    TLzwDecompressor& operator=(const TLzwDecompressor&) = delete;

    // Starts decompressing the stream at `offset` of `fileName` (ending any earlier one); false
    // when the file cannot be read there or holds no compressed stream.
    bool Start(const std::string& fileName, std::uint64_t offset);
    // Waits until decompressed bytes are available and copies up to `size` of them. 0 once the
    // stream has ended and everything was read, or as soon as a stop was requested.
    std::size_t Read(std::uint8_t* buffer, std::size_t size);
    // Ends the decompression and waits for its thread. Only for the owner's thread; other
    // threads stop it through the token.
    void Stop();
    // Why the decompression ended before the end of its stream ("" when it did not).
    std::string Error() const;

private:
    struct Source;
    struct Wake {
        TLzwDecompressor* self;
        void operator()() const noexcept { self->RequestStop(); }
    };

    void RequestStop();
    void Produce(archive* reader, std::unique_ptr<Source> source);
    bool Put(const std::uint8_t* data, std::size_t size);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::uint8_t> buffer_;
    std::size_t head_ = 0, count_ = 0;
    bool producing_ = false, stop_ = false;
    std::string error_;
    std::stop_token cancel_;
    std::thread thread_;
    // Declared last: it may run at once and needs everything above, and it is removed before
    // the rest goes.
    std::optional<std::stop_callback<Wake>> onCancel_;
};

}  // namespace glyphary
