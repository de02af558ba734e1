/*
 * Picks export formats and the icons to export, runs an export, and keeps the export folder
 * history. ExportFormats orders the exporters, ExportIndexes turns a scope into document indices,
 * and RunExport hands both, with the request, to one exporter. TExportSettings holds the current
 * folder, the format index and a newest-first folder list, and reads and writes them in the
 * IconExport section of a TConfig.
 */
#include "library/BatchExport.h"

#include <algorithm>
#include <numeric>

#include "core/PathNames.h"
#include "core/Text.h"
#include "io/IconIO.h"
#include "library/Config.h"

namespace glyphary {

namespace {

constexpr const char* kSection = "IconExport";

std::string numberedKey(int n) { return "HistPath" + std::to_string(n); }

}  // namespace

std::vector<TIconExport*> ExportFormats(TIconIO& io) {
    std::vector<TIconExport*> formats;
    // Those of ICO, ICL, BMP and JPG that are registered come first; every other exporter follows
    // once, in registration order.
    for (const char* first : {"ICO", "ICL", "BMP", "JPG"})
        if (TIconExport* exporter = io.FindExporter(first)) formats.push_back(exporter);
    for (int i = 0; i < io.ExporterCount(); ++i) {
        TIconExport* exporter = &io.Exporters(i);
        if (std::find(formats.begin(), formats.end(), exporter) == formats.end()) formats.push_back(exporter);
    }
    return formats;
}

// An ICL exporter writes one library file, so RunExport treats its target as a file name.
bool IsLibraryExporter(const TIconExport& exporter) { return sameTextIgnoringCase(exporter.Extension(), "ICL"); }

std::vector<int> ExportIndexes(TGyIconList2& document, TExportScope scope) {
    switch (scope) {
        case TExportScope::All: {
            std::vector<int> all(static_cast<std::size_t>(document.GetCount()));
            std::iota(all.begin(), all.end(), 0);
            return all;
        }
        case TExportScope::Selected: return document.GetSelectedIndices();
        case TExportScope::Unselected: {
            // Reads the unselected icons by inverting the selection and then inverting it back.
            document.InvertSelect();
            std::vector<int> unselected = document.GetSelectedIndices();
            document.InvertSelect();
            return unselected;
        }
    }
    // A scope outside these cases gives no indices.
    return {};
}

void TExportSettings::Load(const TConfig& config) {
    history_.clear();
    // Only the numbered keys the store knows can hold entries, whatever the count claims.
    const int count = std::min(config.ReadInteger(kSection, "HistPathCount"), kStoredEntries);
    for (int n = 0; n < count; ++n) {
        const std::string entry(trimText(config.ReadString(kSection, numberedKey(n))));
        // Empty entries and folders already held, compared with SameFolderPath, are dropped, so
        // the list can be shorter than the stored count.
        if (!entry.empty() && !Holds(entry)) history_.push_back(entry);
    }
    // The unnumbered HistPath key holds the current folder, apart from the numbered history.
    folder_ = std::string(trimText(config.ReadString(kSection, "HistPath")));
    formatIndex_ = config.ReadInteger(kSection, "FormatID");
}

void TExportSettings::Save(TConfig& config) const {
    config.WriteString(kSection, "HistPath", trimText(folder_));
    const int count = std::min(static_cast<int>(history_.size()), kStoredEntries);
    config.WriteInteger(kSection, "HistPathCount", count);
    for (int n = 0; n < count; ++n) config.WriteString(kSection, numberedKey(n), history_[static_cast<std::size_t>(n)]);
    config.WriteInteger(kSection, "FormatID", formatIndex_);
}

void TExportSettings::SetFolder(std::string_view folder) { folder_ = std::string(trimText(folder)); }

bool TExportSettings::Holds(std::string_view folder) const {
    return std::any_of(history_.begin(), history_.end(),
                       [&](const std::string& entry) { return SameFolderPath(entry, folder); });
}

void TExportSettings::Remember(std::string_view folder) {
    const std::string entry(trimText(folder));
    // A new folder goes to the front; one already held keeps its place.
    if (!entry.empty() && !Holds(entry)) history_.insert(history_.begin(), entry);
    // Entries beyond kKeptAfterExport, the oldest at the end, are dropped.
    if (static_cast<int>(history_.size()) > kKeptAfterExport) history_.resize(kKeptAfterExport);
}

bool RunExport(TGyIconList2& document, TIconExport& exporter, const TExportRequest& request, int& exported,
               std::string& error) {
    exported = 0;
    std::string folder = request.Target, name = request.Name;
    if (IsLibraryExporter(exporter)) {
        // For a library exporter the target is the library file itself: it becomes the name, the
        // folder is emptied and the file's parent folders are created first.
        name = request.Target;
        folder.clear();
        const std::string parent = folderOf(name);
        if (!parent.empty()) CreateDirectoryChain(parent);
    }
    const std::vector<int> indexes = ExportIndexes(document, request.Scope);
    if (exporter.Export(*document.IconList(), indexes, request.Single, request.Width, request.Height, folder, name,
                        exported))
        return true;
    // error is set only when the export fails; exported keeps whatever the exporter reported.
    error = exporter.LastError();
    return false;
}

}  // namespace glyphary
