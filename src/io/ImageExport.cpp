/*
 * Writes icon images as picture files through TISeeBitmap. depthCodeOfBitCount and pixelFormatFor
 * translate between bit counts and the depth codes whose bits form the mask returned by
 * GetSaveDepths, and ChooseSaveDepth picks a depth from that mask. The image exporter draws an
 * icon image, or the whole icon at a given size, into a 32-bit bitmap. Save then chooses the
 * depth, flattens on white below 32 bits, lets a subclass apply its stored setting, and writes the
 * file. The JPEG, TIFF and PBM subclasses read their one setting from the settings file at every
 * save.
 */
#include "io/ImageExport.h"

#include <algorithm>

#include "core/EngineText.h"
#include "core/IniFile.h"
#include "core/Text.h"

namespace glyphary {

namespace {

// Reverses depthCodeOfBitCount. Code 5 and any unknown code both give 24.
int pixelFormatFor(int code) {
    switch (code) {
        case 0: return 1;
        case 2: return 4;
        case 3: return 8;
        case 4: return 16;
        case 6: return 32;
        default: return 24;
    }
}

}  // namespace

int depthCodeOfBitCount(int bitCount) {
    switch (bitCount) {
        case 1: return 0;
        case 4: return 2;
        case 8: return 3;
        case 16: return 4;
        case 24: return 5;
        case 32: return 6;  // icons with transparency keep it where the format can hold it
        default: return -1;
    }
}

// Each channel becomes (c * a + 255 * (255 - a)) / 255 with alpha set to 255. For example, c = 0
// and a = 128 gives 32385 / 255 = 127. A transparent pixel turns white, an opaque one is
// unchanged, and integer division truncates.
void flattenOnWhite(TBitmap& bitmap) {
    RgbaImage pixels = bitmap.Pixels();
    for (std::size_t i = 0; i < pixels.pixels.size(); i += 4) {
        const int a = pixels.pixels[i + 3];
        for (int c = 0; c < 3; ++c)
            pixels.pixels[i + c] = static_cast<std::uint8_t>((pixels.pixels[i + c] * a + 255 * (255 - a)) / 255);
        pixels.pixels[i + 3] = 255;
    }
    bitmap.Assign(pixels);
}

bool ChooseSaveDepth(std::string_view extension, int bitCount, int& pixelFormat, std::string& error) {
    unsigned set = 0;
    int defaultCode = 0;
    if (!TISeeBitmap::GetSaveDepths(extension, set, defaultCode) || set == 0) {
        error = EngineText("engine", "不支持保存这种格式");
        return false;
    }
    const int wanted = depthCodeOfBitCount(bitCount);
    // An unknown bit count (e.g. 0, code -1), or a depth missing from the mask, falls back to the
    // format's default code.
    pixelFormat = pixelFormatFor(wanted >= 0 && (set & (1u << wanted)) ? wanted : defaultCode);
    return true;
}

TIconExport_Imagefile::TIconExport_Imagefile(const TISeeImageIO& format, int flags)
    : TIconExport(format.Extension, format.ExtraExtensions, format.Description, flags) {}

void TIconExport_Imagefile::ApplySettings(TISeeBitmap&) {}

// The depth is chosen before flattening, because the flattening depends on it, and settings are
// applied after the pixel format is set, just before writing.
bool TIconExport_Imagefile::Save(TISeeBitmap& bitmap, int drawnBitCount, const std::string& fileName) {
    int pixelFormat = 24;
    std::string error;
    if (!ChooseSaveDepth(Extension(), drawnBitCount, pixelFormat, error)) return Fail(error);
    if (pixelFormat != 32) flattenOnWhite(bitmap);
    bitmap.SetPixelFormat(pixelFormat);
    ApplySettings(bitmap);
    if (!bitmap.SaveToFile(Extension(), fileName)) return Fail(bitmap.LastError());
    return true;
}

bool TIconExport_Imagefile::ExportImage(const TKvIcon& icon, int index, const std::string& fileName) {
    if (index < 0 || index >= icon.ImageCount()) return Fail(EngineText("engine", "图标格式页非法"));
    ImageFormat f = icon.Format(index);
    TISeeBitmap bitmap;
    bitmap.Assign(TBitmap(f.width, f.height, 32));
    int w = f.width, h = f.height, b = f.bitCount;
    // Whatever bit count Draw leaves in b is the depth Save aims for.
    icon.Draw(bitmap, {0, 0, f.width, f.height}, w, h, b);
    return Save(bitmap, b, fileName);
}

bool TIconExport_Imagefile::ExportIconAsImage(const TKvIcon& icon, const std::string& fileName, int width, int height) {
    TISeeBitmap bitmap;
    bitmap.Assign(TBitmap(width, height, 32));
    // b starts at 0. If Draw leaves it at 0, ChooseSaveDepth uses the format's default depth.
    int w = width, h = height, b = 0;
    icon.Draw(bitmap, {0, 0, width, height}, w, h, b);
    return Save(bitmap, b, fileName);
}

// Serial numbers follow the position in `selected`, from 1. Icons with blank names write nothing
// but are still counted in `exported`. The first failure stops the run, and `exported` then counts
// only the icons finished before it.
bool TIconExport_Imagefile::Export(TKvIconList& list, const std::vector<int>& selected, bool single, int width,
                                   int height, const std::string& folder, const std::string& namePrefix,
                                   int& exported) {
    exported = 0;
    for (std::size_t position = 0; position < selected.size(); ++position) {
        const TKvIcon& icon = list.Items(selected[position]);
        const int serial = static_cast<int>(position) + 1;
        if (single) {
            // Index -1 marks a file for the whole icon rather than for one image.
            const std::string file = FileNameFor(icon, folder, namePrefix, -1, serial, Extension());
            if (!trimText(icon.Name()).empty() && !ExportIconAsImage(icon, file, width, height)) return false;
        } else {
            for (int i = 0; i < icon.ImageCount(); ++i) {
                const std::string file = FileNameFor(icon, folder, namePrefix, i, serial, Extension());
                if (!trimText(icon.Name()).empty() && !ExportImage(icon, i, file)) return false;
            }
        }
        ++exported;
    }
    return true;
}

// The extension match ignores case, and each returned pointer is to a static that lives for the
// whole program.
const TExportSetting* FindExportSetting(std::string_view extension) {
    static const TExportSetting jpeg{"PlugIn_Jpeg_SavePara", "Quality", 75, 100};
    static const TExportSetting tiff{"PlugIn_Tiff_SavePara", "Compress", 0, 1};
    static const TExportSetting pnm{"PlugIn_Pnm_SavePara", "StoredType", 0, 1};
    if (sameTextIgnoringCase(extension, "JPG")) return &jpeg;
    if (sameTextIgnoringCase(extension, "TIF")) return &tiff;
    if (sameTextIgnoringCase(extension, "PBM")) return &pnm;
    return nullptr;
}

// A stored value outside the range is clamped, e.g. a JPEG quality of 150 reads as 100.
int ReadExportSetting(const std::string& settingsFile, const TExportSetting& setting) {
    return std::clamp(TIniFile(settingsFile).ReadInteger(setting.Section, setting.Key, setting.Default), 0,
                      setting.Max);
}

bool WriteExportSetting(const std::string& settingsFile, const TExportSetting& setting, int value, std::string& error) {
    TIniFile ini(settingsFile);
    // The value is clamped on writing too, so the file only holds values in 0 ... Max.
    ini.WriteInteger(setting.Section, setting.Key, std::clamp(value, 0, setting.Max));
    if (ini.Save()) return true;
    error = ini.LastError();
    return false;
}

TIconExport_Jpeg::TIconExport_Jpeg(const TISeeImageIO& format, std::string settingsFile)
    : TIconExport_Imagefile(format, kHasSettings), settingsFile_(std::move(settingsFile)) {}
void TIconExport_Jpeg::ApplySettings(TISeeBitmap& bitmap) {
    // FindExportSetting("JPG") is never null, so the dereference holds; the same goes for "TIF"
    // and "PBM" below.
    bitmap.JpegQuality = ReadExportSetting(settingsFile_, *FindExportSetting("JPG"));
}

TIconExport_Tiff::TIconExport_Tiff(const TISeeImageIO& format, std::string settingsFile)
    : TIconExport_Imagefile(format, kHasSettings), settingsFile_(std::move(settingsFile)) {}
void TIconExport_Tiff::ApplySettings(TISeeBitmap& bitmap) {
    bitmap.TiffCompress = ReadExportSetting(settingsFile_, *FindExportSetting("TIF"));
}

TIconExport_Pbm::TIconExport_Pbm(const TISeeImageIO& format, std::string settingsFile)
    : TIconExport_Imagefile(format, kHasSettings), settingsFile_(std::move(settingsFile)) {}
void TIconExport_Pbm::ApplySettings(TISeeBitmap& bitmap) {
    bitmap.PnmStoredType = ReadExportSetting(settingsFile_, *FindExportSetting("PBM"));
}

}  // namespace glyphary
