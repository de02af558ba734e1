/*
 * Maps a column click onto a sort state and orders two rows under that state, comparing text by
 * ASCII letters without case.
 */
#include "acquire/FileListSort.h"

#include <algorithm>

namespace glyphary {

namespace {

// Compares bytes after lowering ASCII letters; when one text is a prefix of the other, the shorter
// comes first, so "ab" sorts before "ABC".
int compareIgnoringCase(std::string_view a, std::string_view b) {
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int x = lower(static_cast<unsigned char>(a[i])), y = lower(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

}  // namespace

TFileSort ClickFileColumn(TFileSort sort, int column) {
    // Column starts at -1, so the first click on any column keeps the current direction, ascending
    // by default.
    if (column == sort.Column) sort.Descending = !sort.Descending;
    sort.Column = column;
    return sort;
}

int CompareFileRows(const TFileRowKey& a, const TFileRowKey& b, const TFileSort& sort) {
    int order;
    if (sort.Column == kFileColumnCount)
        order = a.IconCount < b.IconCount ? -1 : a.IconCount > b.IconCount ? 1 : 0;
    else if (sort.Column == kFileColumnType)
        order = compareIgnoringCase(a.TypeName, b.TypeName);
    else
        order = compareIgnoringCase(a.Name, b.Name);
    // Negating turns -1 into 1 and back, and leaves equal rows equal.
    return sort.Descending ? -order : order;
}

}  // namespace glyphary
