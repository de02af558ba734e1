#pragma once
// The registry of importers and exporters: which strategy reads or writes which kind of file,
// the open-dialog filters built from them, and importing files through them.
#include <memory>
#include <string>
#include <vector>

#include "core/PathNames.h"
#include "io/IconExport.h"
#include "io/IconImport.h"

namespace glyphary {

class TIconIO {
public:
    // Remembers the settings file and registers every built-in strategy, in order.
    void Initialize(const std::string& settingsFile);
    // Strategies registered after Initialize come after the built-in ones.
    void AddImporter(std::unique_ptr<TIconImport> importer);
    void AddExporter(std::unique_ptr<TIconExport> exporter);

    int ImporterCount() const { return static_cast<int>(importers_.size()); }
    TIconImport& Importers(int index) { return *importers_.at(static_cast<std::size_t>(index)); }
    const TIconImport& Importers(int index) const { return *importers_.at(static_cast<std::size_t>(index)); }
    int ExporterCount() const { return static_cast<int>(exporters_.size()); }
    TIconExport& Exporters(int index) { return *exporters_.at(static_cast<std::size_t>(index)); }

    // The screen-capture importer (the first); reached directly, never through a file name.
    TIconImport_ScnCap* ScreenCapture() const { return screenCapture_; }

    // First importer whose extension or extra extension matches, ignoring case and a leading dot.
    TIconImport* FindImporter(std::string_view extension);
    // First exporter whose main extension matches.
    TIconExport* FindExporter(std::string_view extension);

    // Imports one file through the importer for its extension; false with LastError set.
    bool ImportFile(TKvIconList& destination, const std::string& fileName, int& count);
    // Imports each file; failures are skipped; total sums the successful counts. Always true.
    bool ImportFiles(TKvIconList& destination, const std::vector<std::string>& fileNames, int& total);

    // Open-dialog filter ("description (*.X,*.Y)|*.X;*.Y|..."). kind 0: every importer with an
    // extension; 1: page sources (images); 2: the others (icon sources). `only` keeps one.
    void BuildFilter(int kind, const TIconImport* only, std::string& filter, std::string& allPatterns) const;
    std::string GetFilter(int kind, const TIconImport* only) const;

    const std::string& SettingsFile() const { return settingsFile_; }
    // Pictures larger than 128 pixels become images of up to 256 pixels (stored PNG-compressed)
    // rather than 128, for every importer of pictures.
    void SetKeepLargePictures(bool keep);
    bool KeepLargePictures() const { return keepLargePictures_; }
    // The importer's extension when the last file read was read by its content rather than by
    // its name ("" otherwise).
    const std::string& ReadByContentAs() const { return readByContentAs_; }
    const std::string& LastError() const { return lastError_; }

private:
    bool ImportWith(TKvIconList& destination, const std::string& fileName, int& count);
    bool ImportThrough(TIconImport& importer, TKvIconList& destination, const std::string& fileName, int& count);
    bool ImportPages(TIconImport& importer, TKvIconList& destination, const std::string& fileName, int& count);

    std::string settingsFile_;
    bool keepLargePictures_ = false;
    TIconImport_ScnCap* screenCapture_ = nullptr;
    std::vector<std::unique_ptr<TIconImport>> importers_;
    std::vector<std::unique_ptr<TIconExport>> exporters_;
    std::string lastError_;
    std::string readByContentAs_;
};

}  // namespace glyphary
