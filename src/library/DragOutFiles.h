#pragma once
// The files a drag of icons out of a grid offers: their names exist as soon as a drop target
// looks, the icons are written into them only once the drop has happened, and they are removed
// when the drag's data goes away.
#include <memory>
#include <string>
#include <vector>

#include "core/Icon.h"

namespace glyphary {

class TDragOutFiles {
public:
    // Targets are not offered more files than this.
    static constexpr int kMaxFiles = 1000;

    struct Item {
        std::unique_ptr<TKvIcon> icon;  // a copy: the drag may outlive changes to the library
        int position = 0;               // the item's place in the grid, from 0
    };

    // `folder` is a private folder of this drag.
    TDragOutFiles(std::vector<Item> items, std::string folder);
    ~TDragOutFiles();
    TDragOutFiles(const TDragOutFiles&) = delete;
    TDragOutFiles& operator=(const TDragOutFiles&) = delete;

    // The file names (UTF-8 paths), chosen at the first call: the icon's name trimmed of blanks
    // or, for a blank one, its position + 1 in three digits; a number is added to a name taken
    // by an existing file or an earlier item.
    const std::vector<std::string>& GenerateTempFiles();
    // Writes every icon into its file, once. False when one could not be written.
    bool CopyTempFiles();
    bool FilesWritten() const { return written_; }
    // Removes the files written; errors are of no interest any more.
    void DeleteTempFiles();

private:
    std::vector<Item> items_;
    std::string folder_;
    std::vector<std::string> files_;
    bool generated_ = false;
    bool written_ = false;
};

}  // namespace glyphary
