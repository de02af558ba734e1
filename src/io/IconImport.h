#pragma once
// Importers: one strategy per kind of file that icons come from.
#include "io/IconStrategy.h"
#include "core/IconList.h"

namespace glyphary {

class TIconImport : public TIconStrategy {
public:
    enum Flag {
        kPageSource = 2,     // the file is turned into bitmaps, page by page (GetPage)
        kDirect = 4,         // Import fills the icon list itself
        kNumberedPages = 8,  // pages become icons named NAME_1, NAME_2, ...
    };

    using TIconStrategy::TIconStrategy;

    // Appends the file's icons; `count` is the number appended. False with LastError set.
    virtual bool Import(TKvIconList& destination, const std::string& fileName, int& count);
    // Without a picture: `page` becomes the number of pages. With one: the picture receives
    // page `page`.
    virtual bool GetPage(const std::string& fileName, int& page, TBitmap* picture);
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
