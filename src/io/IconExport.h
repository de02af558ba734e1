#pragma once
// Exporters: one strategy per kind of file that icons are written to.
#include <string>
#include <vector>

#include "core/IconList.h"

namespace glyphary {

class TIconExport {
public:
    enum Flag { kHasSettings = 1 };

    TIconExport(std::string extension, std::vector<std::string> extraExtensions, std::string description, int flags)
        : extension_(std::move(extension)), extra_(std::move(extraExtensions)), description_(std::move(description)),
          flags_(flags) {}
    virtual ~TIconExport() = default;

    // Exports list[selected[0]] ... in that order into `folder`: every image, or with `single`
    // one output per icon at width x height. Unnamed icons are named namePrefix + position;
    // `exported` counts the icons done. The first failure stops the export. Icons record
    // their own failures, so the list is not const.
    virtual bool Export(TKvIconList& list, const std::vector<int>& selected, bool single, int width,
                        int height, const std::string& folder, const std::string& namePrefix, int& exported);

    const std::string& Extension() const { return extension_; }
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

// One ICO file per icon.
class TIconExport_Icon : public TIconExport {
public:
    TIconExport_Icon() : TIconExport("ICO", {}, "图标", 0) {}
    bool Export(TKvIconList& list, const std::vector<int>& selected, bool single, int width, int height,
                const std::string& folder, const std::string& namePrefix, int& exported) override;
};

// One icon library holding every selected icon; namePrefix is its full file name.
class TIconExport_Icl : public TIconExport {
public:
    TIconExport_Icl() : TIconExport("ICL", {}, "图标库", 0) {}
    bool Export(TKvIconList& list, const std::vector<int>& selected, bool single, int width, int height,
                const std::string& folder, const std::string& namePrefix, int& exported) override;
};

}  // namespace glyphary
