#pragma once
// Exporters: one strategy per kind of file that icons are written to.
#include "core/IconList.h"
#include "io/IconStrategy.h"

namespace glyphary {

class TIconExport : public TIconStrategy {
public:
    enum Flag { kHasSettings = 1 };

    using TIconStrategy::TIconStrategy;

    // Exports list[selected[0]] ... in that order into `folder`: every image, or with `single`
    // one output per icon at width x height. Unnamed icons are named namePrefix + position;
    // `exported` counts the icons done. The first failure stops the export. Icons record
    // their own failures, so the list is not const.
    virtual bool Export(TKvIconList& list, const std::vector<int>& selected, bool single, int width, int height,
                        const std::string& folder, const std::string& namePrefix, int& exported);

    // Until cleared, files are named after `name` (GBK, a name the user chose for one icon)
    // instead of after the icon, and a whole-icon file of that name is replaced.
    void SetOutputName(std::string name) { outputName_ = std::move(name); }

protected:
    // The file for an icon, or with a valid `imageIndex` for one of its images.
    std::string FileNameFor(const TKvIcon& icon, const std::string& folder, const std::string& namePrefix,
                            int imageIndex, int serial, const std::string& extension) const;

private:
    std::string outputName_;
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
