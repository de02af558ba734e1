/*
 * Keeps every setting the program knows in one in-memory list of items, each holding its section,
 * key, kind, current value and registered default. The constructor fills the list through
 * RegisterAll and only then loads it, because Load reads only keys already registered; the
 * destructor saves it back. The typed Read and Write methods all go through Find, which matches
 * section and key ignoring case. They act only on an item of the matching kind and skip anything
 * unregistered, so no call can add a key. The settings file is touched only by Load and Save.
 */
#include "Config.h"

#include "core/IniFile.h"

namespace glyphary {

TConfig::TConfig(std::string fileName) : fileName_(std::move(fileName)) {
    // Order matters: RegisterAll must fill items_ before Load, or Load has nothing to read.
    RegisterAll();
    Load();
}

TConfig::~TConfig() { Save(); }

void TConfig::RegisterInteger(std::string section, std::string key, int fallback) {
    TConfigItem item;
    item.Section = std::move(section);
    item.Key = std::move(key);
    item.Kind = TConfigItem::kInteger;
    // The value starts at the default, so an item that Load skips or does not find still holds its
    // fallback.
    item.IntValue = item.IntDefault = fallback;
    items_.push_back(std::move(item));
}

void TConfig::RegisterString(std::string section, std::string key, std::string fallback) {
    TConfigItem item;
    item.Section = std::move(section);
    item.Key = std::move(key);
    item.Kind = TConfigItem::kString;
    item.StrValue = item.StrDefault = std::move(fallback);
    items_.push_back(std::move(item));
}

void TConfig::RegisterBool(std::string section, std::string key, bool fallback) {
    TConfigItem item;
    item.Section = std::move(section);
    item.Key = std::move(key);
    item.Kind = TConfigItem::kBool;
    item.BoolValue = item.BoolDefault = fallback;
    items_.push_back(std::move(item));
}

void TConfig::RegisterNumbered(const std::string& section, const std::string& prefix, int first, int last) {
    // Inclusive on both ends, with an empty default for each key. For example, ("Recent",
    // "FileName", 0, 3) gives the four keys FileName0 to FileName3, and first > last registers
    // nothing.
    for (int n = first; n <= last; ++n) RegisterString(section, prefix + std::to_string(n), "");
}

void TConfig::RegisterAll() {
    RegisterNumbered("Recent", "FileName", 0, 3);
    RegisterBool("IconShell", "IsRegICL", false);
    RegisterString("IconExport", "HistPath", "");
    RegisterInteger("IconExport", "HistPathCount", 0);
    // "HistPath" and the numbered keys "HistPath0" to "HistPath9" are separate keys, so the plain
    // one is not part of the numbered run.
    RegisterNumbered("IconExport", "HistPath", 0, 9);
    RegisterInteger("IconExport", "FormatID", 0);
    RegisterInteger("IconView", "ViewMode", 2);
    // 16777215 is 0xFFFFFF, the same value as clWhite in the grid's colour type.
    RegisterInteger("IconView", "BackColor", 16777215);
    for (const char* pane : {"NavigatePane", "PreviewPane", "FolderPane", "SearchPane", "FavoritePane"})
        RegisterBool("Glyphary_MainForm", pane, true);
    RegisterInteger("Glyphary_MainForm", "LibListWidth", 210);
    RegisterString("Glyphary_MainForm", "Language", "zh_CN");
    // Pictures larger than 128 pixels become 256-pixel images rather than 128-pixel ones.
    RegisterBool("Import", "KeepLargePictures", false);
    RegisterBool("ImportWeb", "ShowFavorites", false);
    RegisterBool("ImportWeb", "CloseAfterExtract", true);
    RegisterInteger("ImportWeb", "HistURLCount", 0);
    // From 0 to 80, so this registers 81 keys.
    RegisterNumbered("ImportWeb", "HistURL", 0, 80);
    // The browser's home page: none until the user sets one.
    RegisterString("ImportWeb", "HomePage", "");
    RegisterInteger("Proxy", "SockVersion", 1);
    RegisterString("Proxy", "Address", "");
    RegisterString("Proxy", "UserName", "");
    // Registered so the key keeps its place in the file, but a password is never kept in the
    // clear: nothing reads it, it is not loaded, and only an empty value is ever written.
    RegisterString("Proxy", "Password", "");
    // back() is the item the previous line pushed, so this line must stay directly after that
    // RegisterString.
    items_.back().Secret = true;
    RegisterInteger("Proxy", "Port", 80);
    RegisterBool("Proxy", "IsUsed", false);
    RegisterBool("IconWeb", "DownloadPreviewImage", true);
    RegisterString("Camera", "Format", "bmp");
    RegisterBool("Camera", "Openwhendone", true);
    RegisterString("HTMLGen", "Format", "jpg");
    RegisterInteger("HTMLGen", "PixelWidth", 128);
    RegisterInteger("HTMLGen", "PixelHeight", 128);
    RegisterInteger("HTMLGen", "Cols", 4);
    RegisterInteger("HTMLGen", "Rows", 5);
    RegisterBool("HTMLGen", "Viewwhendone", true);
    // These numbered keys start at 1, unlike the Recent and IconExport runs, which start at 0.
    RegisterNumbered("HTMLGen", "FolderHist", 1, 10);
    RegisterBool("SearchICL", "IncludeSub", true);
    // This key has the same name as the one above but lives in a different section, and Find
    // compares both, so the two stay separate.
    RegisterBool("SearchFolder", "IncludeSub", true);
    RegisterNumbered("SearchFolder", "HistFolder", 1, 10);
    RegisterBool("GraphForm", "IsDialog", false);
    RegisterString("Shell", "EditWith", "");
    RegisterString("Shell", "EditWithCaption", "");
    RegisterInteger("FileForm", "Filter", 0);
    // Where the help menu and the publishing command lead; empty leaves those commands off.
    for (const char* address : {"HomePage", "DownloadPage", "SupportMail", "SubmitMail"})
        RegisterString("Addresses", address, "");
    RegisterNumbered("FileForm", "HistFolder", 1, 10);
}

void TConfig::Load() {
    TIniFile ini(fileName_);
    for (TConfigItem& item : items_) {
        // A secret item is never read, so it keeps its empty default.
        if (item.Secret) continue;
        switch (item.Kind) {
            // Each read passes the item's registered default, so a key missing from the file
            // yields that default.
            case TConfigItem::kInteger: item.IntValue = ini.ReadInteger(item.Section, item.Key, item.IntDefault); break;
            case TConfigItem::kString: item.StrValue = ini.ReadString(item.Section, item.Key, item.StrDefault); break;
            case TConfigItem::kBool: item.BoolValue = ini.ReadBool(item.Section, item.Key, item.BoolDefault); break;
        }
    }
}

bool TConfig::Save() {
    TIniFile ini(fileName_);
    for (const TConfigItem& item : items_) {
        switch (item.Kind) {
            case TConfigItem::kInteger: ini.WriteInteger(item.Section, item.Key, item.IntValue); break;
            case TConfigItem::kString: ini.WriteString(item.Section, item.Key, item.Secret ? "" : item.StrValue); break;
            case TConfigItem::kBool: ini.WriteBool(item.Section, item.Key, item.BoolValue); break;
        }
    }
    // Writing happens here, and its result becomes Save's result.
    return ini.Save();
}

TConfigItem* TConfig::Find(std::string_view section, std::string_view key) {
    for (TConfigItem& item : items_)
        if (sameTextIgnoringCase(item.Section, section) && sameTextIgnoringCase(item.Key, key)) return &item;
    return nullptr;
}

const TConfigItem* TConfig::Find(std::string_view section, std::string_view key) const {
    // The const overload reuses the search above, and nothing in it changes an item.
    return const_cast<TConfig*>(this)->Find(section, key);
}

int TConfig::ReadInteger(std::string_view section, std::string_view key) const {
    const TConfigItem* item = Find(section, key);
    // A kind mismatch counts as missing. For example, ReadInteger("Proxy", "Address") returns 0
    // because Address is a string.
    return item && item->Kind == TConfigItem::kInteger ? item->IntValue : 0;
}

std::string TConfig::ReadString(std::string_view section, std::string_view key) const {
    const TConfigItem* item = Find(section, key);
    return item && item->Kind == TConfigItem::kString ? item->StrValue : std::string();
}

bool TConfig::ReadBool(std::string_view section, std::string_view key) const {
    const TConfigItem* item = Find(section, key);
    // The && chain returns false for an absent item or a wrong kind before it reads BoolValue.
    return item && item->Kind == TConfigItem::kBool && item->BoolValue;
}

void TConfig::WriteInteger(std::string_view section, std::string_view key, int value) {
    TConfigItem* item = Find(section, key);
    if (item && item->Kind == TConfigItem::kInteger) item->IntValue = value;
}

void TConfig::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    TConfigItem* item = Find(section, key);
    // A write to a secret item is dropped, so its StrValue stays empty in memory as well as on
    // disk.
    if (item && item->Kind == TConfigItem::kString && !item->Secret) item->StrValue = value;
}

void TConfig::WriteBool(std::string_view section, std::string_view key, bool value) {
    TConfigItem* item = Find(section, key);
    if (item && item->Kind == TConfigItem::kBool) item->BoolValue = value;
}

}  // namespace glyphary
