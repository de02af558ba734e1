#pragma once
// The decompression component for package streams: a compress(1) (".Z") stream starting at an
// offset of a file is decompressed on a background thread into a bounded buffer that the
// caller drains without blocking. One decompression at a time, with process-wide state.
#include <cstdint>
#include <string>

namespace glyphary {

// Readies the component; false while another user holds it (until its LzwClose).
bool LzwInitialize();
// Starts decompressing the stream at `offset` of `fileName`; false when the file cannot be
// read there or holds no compressed stream.
bool LzwDecompressFilePos(const std::string& fileName, std::uint64_t offset);
// Copies up to `size` decompressed bytes; 0 when none is available at the moment.
int LzwReadData(std::uint8_t* buffer, int size);
// True while the background decompression may still produce data. Once false, everything it
// produced is in the buffer.
bool LzwIsDecompressing();
// Stops a running decompression and waits for it.
void LzwEndDecompress();
// Releases the component after LzwInitialize.
void LzwClose();
// Why the last decompression ended before the end of its stream ("" when it did not).
std::string LzwLastError();

}  // namespace glyphary
