/*
 * Builds package files byte by byte for the package tests. header writes a 12-byte fixed part of
 * six 16-bit words, then the three texts, then for each entry four 16-bit text lengths, a 32-bit
 * icon count and a 32-bit data size followed by the entry's texts. compressBytes runs the
 * compress(1) tool through a temporary folder. writePackage joins all entries' data into one
 * stream, so each entry's data is its slice of the stream in entry order, and appends that stream
 * compressed after the header.
 */
#include "PackageFixture.h"

#include <cstdlib>
#include <random>
#include <stdexcept>

namespace packagetest {

namespace {

// Writes the low `bytes` bytes of value, lowest first: 0x1234 with bytes 2 gives 0x34 then 0x12.
// Higher bits are dropped.
void putWord(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

std::vector<std::uint8_t> header(const std::string& title, const std::string& collector, const std::string& description,
                                 const std::vector<Entry>& entries, std::uint16_t version, std::uint16_t reserved) {
    std::vector<std::uint8_t> out;
    // The fixed part's order is: title length, version, collector length, description length,
    // entry count, reserved.
    putWord(out, static_cast<std::uint32_t>(title.size()), 2);
    putWord(out, version, 2);
    putWord(out, static_cast<std::uint32_t>(collector.size()), 2);
    putWord(out, static_cast<std::uint32_t>(description.size()), 2);
    putWord(out, static_cast<std::uint32_t>(entries.size()), 2);
    putWord(out, reserved, 2);
    // Texts are written raw, with no terminator; only the lengths in front tell where each ends.
    for (const std::string* text : {&title, &collector, &description})
        out.insert(out.end(), text->begin(), text->end());
    for (const Entry& e : entries) {
        for (const std::string* text : {&e.category, &e.name, &e.collector, &e.fileName})
            putWord(out, static_cast<std::uint32_t>(text->size()), 2);
        // A negative icon count is written in two's complement, so -1 becomes four 0xff bytes.
        putWord(out, static_cast<std::uint32_t>(e.iconCount), 4);
        putWord(out, static_cast<std::uint32_t>(e.data.size()), 4);
        for (const std::string* text : {&e.category, &e.name, &e.collector, &e.fileName})
            out.insert(out.end(), text->begin(), text->end());
    }
    return out;
}

std::vector<std::uint8_t> compressBytes(const std::vector<std::uint8_t>& data) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir.path() / "stream", data);
    // -f: compress writes its output even when it does not shrink the input.
    std::string command = "compress -c -f '" + dir.file("stream") + "' > '" + dir.file("stream.Z") + "'";
    // A nonzero exit status alone is not taken as failure; only a nonzero exit together with an
    // empty output throws.
    if (std::system(command.c_str()) != 0 && testsupport::readFile(dir.path() / "stream.Z").empty())
        throw std::runtime_error("compress(1) failed; is ncompress installed?");
    return testsupport::readFile(dir.path() / "stream.Z");
}

std::string writePackage(const testsupport::TempDir& dir, const std::string& name, const std::string& title,
                         const std::vector<Entry>& entries) {
    std::vector<std::uint8_t> stream;
    for (const Entry& e : entries) stream.insert(stream.end(), e.data.begin(), e.data.end());
    // Collector and description are fixed texts, and the version and reserved word keep their
    // defaults of 35 and 0.
    std::vector<std::uint8_t> file = header(title, "collector", "description", entries);
    std::vector<std::uint8_t> compressed = compressBytes(stream);
    file.insert(file.end(), compressed.begin(), compressed.end());
    testsupport::writeFile(dir.path() / name, file);
    return dir.file(name);
}

std::vector<std::uint8_t> noise(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes(size);
    // Each byte is one of the seven letters from 'a' to 'g' in a random order, which keeps LZW
    // from shrinking much, while the same seed always gives the same bytes.
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random() % 7 + 'a');
    return bytes;
}

}  // namespace packagetest
