#pragma once
// Importers: one strategy per kind of file that icons come from.
#include <functional>

#include "core/IconList.h"
#include "io/IconStrategy.h"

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

    // The largest side an image made from a picture keeps (TKvIcon::kPictureSide unless the
    // user asked to keep large pictures at up to 256 pixels).
    int PictureSideLimit() const { return pictureSideLimit_; }
    void SetPictureSideLimit(int side) { pictureSideLimit_ = side; }

private:
    int pictureSideLimit_ = TKvIcon::kPictureSide;
};

// The screen: its one page is what the user captures. The engine has no screen of its own, so
// the desktop program installs the capture; without one the importer says it cannot capture.
class TIconImport_ScnCap : public TIconImport {
public:
    // Fills the picture and the capture type (0 desktop, 1 region, 2 window or control, 3 icon
    // sized). False when the user cancelled (error left empty) or the screen could not be
    // captured (error says why).
    using TCapture = std::function<bool(TBitmap& picture, int& captureType, std::string& error)>;
    static constexpr const char* kCancelled = "用户已取消.";

    TIconImport_ScnCap() : TIconImport("", {}, "屏幕捕获", kPageSource) {}
    void SetCapture(TCapture capture) { capture_ = std::move(capture); }
    // Without a picture: one page. With one: runs the capture; `page` becomes the capture type.
    bool GetPage(const std::string& fileName, int& page, TBitmap* picture) override;

private:
    TCapture capture_;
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
