#pragma once
// A line on the terminal that long commands rewrite as they go. Nothing is shown when standard
// error is not a terminal, so piped and captured output stays clean.
#include <chrono>
#include <string>

namespace glyphary::cli {

class ProgressLine {
public:
    ProgressLine();
    ~ProgressLine() { Clear(); }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // Shows `text` (control characters become blanks), at most a few times a second.
    void Update(const std::string& text);
    // Removes the line.
    void Clear();

private:
    bool terminal_;
    bool shown_ = false;
    std::chrono::steady_clock::time_point last_{};
};

// `text` with its control characters (which could steer a terminal) turned into blanks.
std::string printable(std::string text);

}  // namespace glyphary::cli
