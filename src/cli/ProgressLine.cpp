/*
 * Keeps a single self-overwriting status line on stderr, and only when stderr is a terminal.
 * Updates are limited to one per 100 ms, made printable and clipped to 100 bytes; Clear erases the
 * line. printable is also used by other commands to make names safe to print.
 */
#include "ProgressLine.h"

#include <unistd.h>

#include <cstdio>

namespace glyphary::cli {

namespace {

constexpr std::size_t kWidth = 100;

// At most `width` bytes of UTF-8, never splitting a character.
std::string clip(const std::string& text, std::size_t width) {
    if (text.size() <= width) return text;
    std::size_t end = width;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

}  // namespace

// Control bytes and DEL become spaces, so a name cannot move the cursor or inject escapes. Bytes
// of 128 and above are kept, so UTF-8 passes through.
std::string printable(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < ' ' || c == 127) c = ' ';
    return text;
}

// Checked once at construction; when stderr is not a terminal, every Update does nothing.
ProgressLine::ProgressLine() : terminal_(::isatty(STDERR_FILENO) == 1) {}

void ProgressLine::Update(const std::string& text) {
    if (!terminal_) return;
    const auto now = std::chrono::steady_clock::now();
    // The first update always shows. Later ones within 100 ms are dropped, so the final text may
    // never appear.
    if (shown_ && now - last_ < std::chrono::milliseconds(100)) return;
    last_ = now;
    shown_ = true;
    // "\r" returns to column 0 and "ESC[K" erases what remains of the longer previous line.
    std::string line = "\r" + clip(printable(text), kWidth) + "\x1b[K";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

void ProgressLine::Clear() {
    // Does nothing unless a line was drawn. Resetting shown_ lets the next Update draw at once.
    if (!shown_) return;
    shown_ = false;
    std::fputs("\r\x1b[K", stderr);
    std::fflush(stderr);
}

}  // namespace glyphary::cli
