#pragma once
// Importers: one strategy per kind of file that icons come from.
#include <string>
#include <vector>

#include "core/IconList.h"

namespace glyphary {

class TIconImport {
public:
    enum Flag {
        kPageSource = 2,     // the file is turned into bitmaps, page by page (GetPage)
        kDirect = 4,         // Import fills the icon list itself
        kNumberedPages = 8,  // pages become icons named NAME_1, NAME_2, ...
    };

    TIconImport(std::string extension, std::vector<std::string> extraExtensions, std::string description, int flags)
        : extension_(std::move(extension)), extra_(std::move(extraExtensions)), description_(std::move(description)),
          flags_(flags) {}
    virtual ~TIconImport() = default;

    // Appends the file's icons; `count` is the number appended. False with LastError set.
    virtual bool Import(TKvIconList& destination, const std::string& fileName, int& count);
    // Without a picture: `page` becomes the number of pages. With one: the picture receives
    // page `page`.
    virtual bool GetPage(const std::string& fileName, int& page, TBitmap* picture);

    const std::string& Extension() const { return extension_; }  // upper case, no dot
    const std::vector<std::string>& ExtraExtensions() const { return extra_; }
    const std::string& Description() const { return description_; }
    int Flags() const { return flags_; }
    const std::string& LastError() const { return lastError_; }

protected:
    bool Fail(std::string text) {
        lastError_ = std::move(text);
        return false;
    }

private:
    std::string extension_;
    std::vector<std::string> extra_;
    std::string description_;
    int flags_;
    std::string lastError_;
};

// ICO and CUR files.
class TIconImport_Icon : public TIconImport {
public:
    TIconImport_Icon() : TIconImport("ICO", {"CUR"}, "图标", kDirect) {}
    bool Import(TKvIconList& destination, const std::string& fileName, int& count) override;
};

// Control-panel items and controls: their icon resources, read like a DLL's.
class TIconImport_Apps : public TIconImport {
public:
    TIconImport_Apps() : TIconImport("CPL", {"OCX"}, "应用程序", kDirect) {}
    bool Import(TKvIconList& destination, const std::string& fileName, int& count) override;
};

// Icon libraries, and the icon resources of executables and DLLs.
class TIconImport_Icl : public TIconImport {
public:
    TIconImport_Icl() : TIconImport("ICL", {"DLL", "EXE"}, "图标库", kDirect) {}
    bool Import(TKvIconList& destination, const std::string& fileName, int& count) override;
};

// Libraries of the older format.
class TIconImport_Ilb : public TIconImport {
public:
    TIconImport_Ilb() : TIconImport("ILB", {}, "晶墨库", kDirect) {}
    bool Import(TKvIconList& destination, const std::string& fileName, int& count) override;
};

}  // namespace glyphary
