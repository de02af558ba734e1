#pragma once
// The settings store: every setting the program keeps, registered with its section, key, kind
// and default, read from the settings file at creation and written back when the store goes.
// In between, settings are read and changed in memory only.
#include <string>
#include <string_view>
#include <vector>

namespace glyphary {

struct TConfigItem {
    enum ItemKind : unsigned char { kInteger = 0, kString = 1, kBool = 2 };

    std::string Section;
    std::string Key;
    ItemKind Kind = kInteger;
    int IntValue = 0;
    std::string StrValue;
    bool BoolValue = false;
    int IntDefault = 0;
    std::string StrDefault;
    bool BoolDefault = false;
    // Never read from the file nor written to it with a value.
    bool Secret = false;
};

class TConfig {
public:
    // Registers every setting, then loads them from `fileName`.
    explicit TConfig(std::string fileName);
    // Saves; a failing write is not reported.
    ~TConfig();
    TConfig(const TConfig&) = delete;
    TConfig& operator=(const TConfig&) = delete;

    void RegisterInteger(std::string section, std::string key, int fallback);
    void RegisterString(std::string section, std::string key, std::string fallback);
    void RegisterBool(std::string section, std::string key, bool fallback);

    void Load();
    // Writes every registered setting into the file as it is now on disk, so keys and
    // sections written there by others in the meantime survive. False when the write failed.
    bool Save();

    // First item whose section and key match ignoring case, or none.
    TConfigItem* Find(std::string_view section, std::string_view key);
    const TConfigItem* Find(std::string_view section, std::string_view key) const;

    // 0, '' or false when the setting is not registered or of another kind.
    int ReadInteger(std::string_view section, std::string_view key) const;
    std::string ReadString(std::string_view section, std::string_view key) const;
    bool ReadBool(std::string_view section, std::string_view key) const;
    // Ignored when the setting is not registered or of another kind.
    void WriteInteger(std::string_view section, std::string_view key, int value);
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteBool(std::string_view section, std::string_view key, bool value);

    const std::string& FileName() const { return fileName_; }
    const std::vector<TConfigItem>& Items() const { return items_; }

private:
    void RegisterAll();
    void RegisterNumbered(const std::string& section, const std::string& prefix, int first, int last);

    std::string fileName_;
    std::vector<TConfigItem> items_;
};

}  // namespace glyphary
