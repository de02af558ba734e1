#pragma once
// Packages built for tests: the header written field by field, the stream compressed with
// compress(1).
#include <cstdint>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace packagetest {

struct Entry {
    std::string category, name, collector, fileName;
    std::int32_t iconCount = 0;
    std::vector<std::uint8_t> data;
};

std::vector<std::uint8_t> header(const std::string& title, const std::string& collector, const std::string& description,
                                 const std::vector<Entry>& entries, std::uint16_t version = 35,
                                 std::uint16_t reserved = 0);
// The bytes as compress(1) writes them.
std::vector<std::uint8_t> compressBytes(const std::vector<std::uint8_t>& data);
// A complete package file in `dir`: header, then the entries' data compressed as one stream.
std::string writePackage(const testsupport::TempDir& dir, const std::string& name, const std::string& title,
                         const std::vector<Entry>& entries);
// Bytes that do not compress much, different for each seed.
std::vector<std::uint8_t> noise(std::size_t size, unsigned seed);

}  // namespace packagetest
