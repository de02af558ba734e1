#pragma once
// What importers and exporters have in common: the file kind they handle and how they report.
#include <string>
#include <vector>

namespace glyphary {

class TIconStrategy {
public:
    TIconStrategy(std::string extension, std::vector<std::string> extraExtensions, std::string description, int flags)
        : extension_(std::move(extension)),
          extra_(std::move(extraExtensions)),
          description_(std::move(description)),
          flags_(flags) {}
    virtual ~TIconStrategy() = default;

    const std::string& Extension() const { return extension_; }  // upper case, no dot
    const std::vector<std::string>& ExtraExtensions() const { return extra_; }
    const std::string& Description() const { return description_; }
    int Flags() const { return flags_; }
    const std::string& LastError() const { return lastError_; }

protected:
    bool Fail(std::string text) {
        lastError_ = std::move(text);
        return false;
    }

private:
    std::string extension_;
    std::vector<std::string> extra_;
    std::string description_;
    int flags_;
    std::string lastError_;
};

}  // namespace glyphary
