#pragma once
// The batch export apart from its window: the formats it offers and their order, the icons a
// scope takes, the remembered targets, and one export run.
#include <string>
#include <string_view>
#include <vector>

#include "library/IconDocument.h"

namespace glyphary {

class TConfig;
class TIconExport;
class TIconIO;

enum class TExportScope { All, Selected, Unselected };

// The exporters as the export dialog lists them: ICO, ICL, BMP and JPG first (those the
// registry has), then every other one in registry order.
std::vector<TIconExport*> ExportFormats(TIconIO& io);
bool IsLibraryExporter(const TIconExport& exporter);

// List positions of the icons a scope takes: all in list order, or the selected or unselected
// ones in display order. The selection is the same afterwards.
std::vector<int> ExportIndexes(TGyIconList2& document, TExportScope scope);

// What the export dialog remembers between runs (section "IconExport").
class TExportSettings {
public:
    static constexpr int kStoredEntries = 10;  // HistPath0 ... HistPath9
    // An export leaves at most this many folders in the history.
    static constexpr int kKeptAfterExport = 9;

    // The last target folder, the history (trimmed, blank and repeated entries left out) and
    // the format entry.
    void Load(const TConfig& config);
    void Save(TConfig& config) const;

    const std::string& Folder() const { return folder_; }
    void SetFolder(std::string_view folder);
    const std::vector<std::string>& History() const { return history_; }
    bool Holds(std::string_view folder) const;
    // After a successful export: a folder not held yet goes on top; the oldest leave beyond nine.
    void Remember(std::string_view folder);
    int FormatIndex() const { return formatIndex_; }
    void SetFormatIndex(int index) { formatIndex_ = index; }

private:
    std::string folder_;
    std::vector<std::string> history_;
    int formatIndex_ = 0;
};

struct TExportRequest {
    TExportScope Scope = TExportScope::All;
    bool Single = false;  // one output per icon at Width x Height
    int Width = 0;
    int Height = 0;
    // The library file for the library exporter, else the target folder.
    std::string Target;
    // Prefix of the files of unnamed icons (not used by the library exporter).
    std::string Name;
};

// Runs `exporter` over the icons the request's scope takes. The library exporter writes one
// file named Target, whose missing folders are made first. False with the exporter's text.
bool RunExport(TGyIconList2& document, TIconExport& exporter, const TExportRequest& request, int& exported,
               std::string& error);

}  // namespace glyphary
