/*
 * Implements the importers. The base methods report failure with nothing read, and the screen
 * capture passes the page fetch to an installed callback. Each file importer delegates to its
 * reader and passes the reader's error to Fail when the read fails.
 */
#include "io/IconImport.h"

#include "core/EngineText.h"
#include "core/Icl.h"
#include "core/IcoReader.h"
#include "core/Ilb.h"

namespace glyphary {

bool TIconImport::Import(TKvIconList&, const std::string&, int& count) {
    count = 0;
    return false;
}

bool TIconImport::GetPage(const std::string&, int&, TBitmap*) { return false; }

bool TIconImport_ScnCap::GetPage(const std::string&, int& page, TBitmap* picture) {
    // A page-count query succeeds with one page even with no capture installed; only the real
    // fetch fails then.
    if (!picture) {
        page = 1;
        return true;
    }
    if (!capture_) return Fail(EngineText("engine", "这个程序不能捕获屏幕."));
    std::string error;
    int type = 0;
    // An empty error means the user cancelled, which is reported with the kCancelled text.
    if (!capture_(*picture, type, error)) return Fail(error.empty() ? kCancelled : error);
    // page is reused to return the capture type, 0 to 3.
    page = type;
    return true;
}

bool TIconImport_Icon::Import(TKvIconList& destination, const std::string& fileName, int& count) {
    std::string error;
    // Fail is reached only when the reader returns false, and its result becomes the return value.
    return ReadIcoFile(fileName, destination, count, error) || Fail(error);
}

bool TIconImport_Apps::Import(TKvIconList& destination, const std::string& fileName, int& count) {
    TKvIcl library;
    // CPL and OCX files go through the same icon library reader as ICL, DLL and EXE.
    return library.LoadFromFile(fileName, destination, count) || Fail(library.LastError());
}

bool TIconImport_Icl::Import(TKvIconList& destination, const std::string& fileName, int& count) {
    TKvIcl library;
    return library.LoadFromFile(fileName, destination, count) || Fail(library.LastError());
}

bool TIconImport_Ilb::Import(TKvIconList& destination, const std::string& fileName, int& count) {
    TKvIlb library;
    return library.LoadFromFile(fileName, destination, count) || Fail(library.LastError());
}

}  // namespace glyphary
