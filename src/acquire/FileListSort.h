#pragma once
// Sorting the file pane's list by a clicked column: which column and direction a click gives,
// and the order of two rows.
#include <string_view>

namespace glyphary {

// The columns: file name, type name, icon count.
inline constexpr int kFileColumnName = 0;
inline constexpr int kFileColumnType = 1;
inline constexpr int kFileColumnCount = 2;

struct TFileSort {
    int Column = -1;  // none until the first click
    bool Descending = false;
};

// Clicking the sort column again flips the direction; another column takes over the current one.
TFileSort ClickFileColumn(TFileSort sort, int column);

struct TFileRowKey {
    std::string_view Name;
    std::string_view TypeName;
    int IconCount = 0;
};

// Below, at or above zero as `a` comes before, with or after `b`: the icon count column
// compares numbers, the type column type names, any other the names; text ignores letter case;
// descending turns the result round.
int CompareFileRows(const TFileRowKey& a, const TFileRowKey& b, const TFileSort& sort);

}  // namespace glyphary
