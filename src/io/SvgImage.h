#pragma once
// SVG pictures, drawn by a separate process (glyphary-svg beside the programs) at whatever size
// is asked for. Nothing outside the document is loaded, documents and images are bounded in
// size, and a drawing that takes too long is stopped.
#include <string>
#include <utility>
#include <vector>

#include "core/RgbaImage.h"
#include "io/codecs/CodecImage.h"

namespace glyphary {

bool hasGzipSignature(ByteView data);
// The plain document of an .svg or .svgz file's bytes; false when a compressed one is damaged or
// would exceed the document limit.
bool svgDocument(ByteView data, std::vector<std::uint8_t>& document, std::string& error);

// Draws a document (compressed or not) once per size, the drawing fitted and centred in each.
bool renderSvg(ByteView data, const std::vector<std::pair<int, int>>& sizes, std::vector<RgbaImage>& out,
               std::string& error);
// Draws a document at its own size, fitted within limit x limit (at most 1024).
bool renderSvgNatural(ByteView data, int limit, RgbaImage& out, std::string& error);

// The codec-table reader: one image at the document's own size (bounded).
bool readSvg(ByteView data, codecs::CodecImage& out, std::string& error);

// Reads what glyphary-svg wrote: one "GSVG" header and its pixels per image; every image must
// fit kMaxSide and the bytes must hold exactly `expected` images (any number when 0).
bool parseSvgReply(ByteView reply, std::size_t expected, std::vector<RgbaImage>& out);

// Runs `program` with `args` (no shell), gives it `input` on standard input and collects at
// most `outputCap` bytes of standard output; stops it after `timeoutMs`. False with a reason
// when it cannot start, times out, writes too much or exits unsuccessfully (its first line of
// standard error then given).
bool runFilter(const std::string& program, const std::vector<std::string>& args, ByteView input, std::size_t outputCap,
               int timeoutMs, std::vector<std::uint8_t>& output, std::string& error);

}  // namespace glyphary
