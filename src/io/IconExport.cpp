/*
 * Writes selected icons out to files. The base exporter only builds file names and refuses to
 * export. The ICO exporter writes one file per selected icon, and the ICL exporter gathers every
 * selected icon into one library named by namePrefix. Each export resets the exported count first
 * and stops at the first failure.
 */
#include "io/IconExport.h"

#include "core/Icl.h"

namespace glyphary {

bool TIconExport::Export(TKvIconList&, const std::vector<int>&, bool, int, int, const std::string&, const std::string&,
                         int& exported) {
    // The base strategy writes nothing and reports failure with no icons done.
    exported = 0;
    return false;
}

std::string TIconExport::FileNameFor(const TKvIcon& icon, const std::string& folder, const std::string& namePrefix,
                                     int imageIndex, int serial, const std::string& extension) const {
    // With no chosen output name, each file is named from the icon itself; otherwise the chosen
    // name is used until it is cleared.
    if (outputName_.empty()) return MakeExportFileName(icon, folder, namePrefix, imageIndex, serial, extension);
    return MakeExportFileName(outputName_, icon, folder, namePrefix, imageIndex, serial, extension, true);
}

bool TIconExport_Icon::Export(TKvIconList& list, const std::vector<int>& selected, bool single, int width, int height,
                              const std::string& folder, const std::string& namePrefix, int& exported) {
    exported = 0;
    for (std::size_t position = 0; position < selected.size(); ++position) {
        TKvIcon& icon = list.Items(selected[position]);
        // Image index -1 asks for a whole-icon file; the serial is the 1-based position in
        // selected, so the third selected icon gets 3 when its name comes from namePrefix.
        const std::string file = FileNameFor(icon, folder, namePrefix, -1, static_cast<int>(position) + 1, "ico");
        if (!icon.SaveToIcoFile(file, single, width, height)) return Fail(icon.LastError());
        ++exported;
    }
    return true;
}

bool TIconExport_Icl::Export(TKvIconList& list, const std::vector<int>& selected, bool, int, int, const std::string&,
                             const std::string& namePrefix, int& exported) {
    exported = 0;
    std::vector<const TKvIcon*> icons;
    for (int index : selected) icons.push_back(&list.Items(index));
    if (!namePrefix.empty()) {
        TKvIcl library;
        if (!library.SaveToFile(namePrefix, icons)) return Fail(library.LastError());
    }
    // Counted only after the library is written, so a failure leaves exported at zero.
    exported = static_cast<int>(icons.size());
    return true;
}

}  // namespace glyphary
