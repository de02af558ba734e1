#pragma once
// Exporters that write icons as image files, one file per image or per icon.
#include "io/ISeeBitmap.h"
#include "io/IconExport.h"

namespace glyphary {

class TIconExport_Imagefile : public TIconExport {
public:
    TIconExport_Imagefile(const TISeeImageIO& format, int flags = 0);
    bool Export(TKvIconList& list, const std::vector<int>& selected, bool single, int width, int height,
                const std::string& folder, const std::string& namePrefix, int& exported) override;

    // Image `index` at its own size and depth.
    bool ExportImage(const TKvIcon& icon, int index, const std::string& fileName);
    // The icon's best image stretched to width x height.
    bool ExportIconAsImage(const TKvIcon& icon, const std::string& fileName, int width, int height);
    // Puts the saved settings of this format into the bitmap before it is saved.
    virtual void ApplySettings(TISeeBitmap& bitmap);

private:
    bool Save(TISeeBitmap& bitmap, int drawnBitCount, const std::string& fileName);
};

// The one saved setting of each exporter with a settings dialog, kept in the settings file.
struct TExportSetting {
    const char* Section;
    const char* Key;
    int Default;
    int Max;  // values run from 0 to this
};
// The setting of the exporter for `extension` (JPG, TIF, PBM); nullptr for the others.
const TExportSetting* FindExportSetting(std::string_view extension);
// The stored value, within 0 ... Max; the default when it is missing or unreadable.
int ReadExportSetting(const std::string& settingsFile, const TExportSetting& setting);
// Writes the value into the file at once, keeping everything else the file holds. False with
// the reason in `error`.
bool WriteExportSetting(const std::string& settingsFile, const TExportSetting& setting, int value, std::string& error);

// Exporters with settings, read from the settings file each time they save.
class TIconExport_Jpeg : public TIconExport_Imagefile {
public:
    TIconExport_Jpeg(const TISeeImageIO& format, std::string settingsFile);
    void ApplySettings(TISeeBitmap& bitmap) override;

private:
    std::string settingsFile_;
};

class TIconExport_Tiff : public TIconExport_Imagefile {
public:
    TIconExport_Tiff(const TISeeImageIO& format, std::string settingsFile);
    void ApplySettings(TISeeBitmap& bitmap) override;

private:
    std::string settingsFile_;
};

class TIconExport_Pbm : public TIconExport_Imagefile {
public:
    TIconExport_Pbm(const TISeeImageIO& format, std::string settingsFile);
    void ApplySettings(TISeeBitmap& bitmap) override;

private:
    std::string settingsFile_;
};

// The depth code of a bit count (1, 4, 8, 16, 24 or 32), or -1 for any other.
int depthCodeOfBitCount(int bitCount);

// Formats without alpha show transparent parts of an icon on white, as a page would.
void flattenOnWhite(TBitmap& bitmap);

// The bitmap depth to save an image of `bitCount` bits in: the wanted depth when the format
// takes it, else the format's default. False (with "不支持保存这种格式") for a format that
// cannot be written.
bool ChooseSaveDepth(std::string_view extension, int bitCount, int& pixelFormat, std::string& error);

}  // namespace glyphary
