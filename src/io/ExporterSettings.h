#pragma once
// The saved options of the image exporters, read from the settings file at the moment of export.
#include <string>

namespace glyphary {

int ReadExporterSetting(const std::string& settingsFile, const char* section, const char* key, int defaultValue);

}  // namespace glyphary
