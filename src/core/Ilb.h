#pragma once
// The older library format of this program's own making, read only.
#include <string>

#include "IconList.h"

namespace glyphary {

class TKvIlb {
public:
    // Appends every icon record that reads; a record that fails is skipped. False only when the
    // file cannot be opened or its header is not a library's.
    bool LoadFromFile(const std::string& fileName, TKvIconList& destination, int& added);
    bool LoadFromData(ByteView data, TKvIconList& destination, int& added);

    const std::string& LastError() const { return lastError_; }
    const std::string& Text(int i) const { return texts_[i]; }  // the five header texts, 0..4
    bool OptionFlag() const { return optionFlag_; }
    const std::string& ExtraText() const { return extraText_; }

private:
    std::string texts_[5];
    bool optionFlag_ = false;
    std::string extraText_;
    std::string lastError_;
};

}  // namespace glyphary
