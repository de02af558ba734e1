/*
 * Implements the search command. runSearch reads the keyword, -o, and the --depth and --size
 * lists, turning each list into a flag mask. It then loads the program home's catalogue and passes
 * its libraries to SearchLibraryFiles, along with this thread's registry and an observer that
 * rewrites one terminal line. The keyword goes from UTF-8 to GBK before searching. Matches collect
 * in a TKvIconList, which TKvIcl saves to the output path; the result line is printed even when
 * nothing matched.
 */
#include "SearchCommand.h"

#include <algorithm>
#include <charconv>

#include "ProgressLine.h"
#include "Registry.h"
#include "Usage.h"
#include "acquire/SearchJobs.h"
#include "core/Gbk.h"
#include "core/Icl.h"
#include "core/IniFile.h"
#include "library/Catalogue.h"

namespace glyphary::cli {

namespace {

// "16,24" → the flag bits of those values in `values` (position i is bit i + 1); "other" sets
// `otherBit` when it is not 0. False for anything else.
template <typename Flags, std::size_t N>
bool parseFlags(const std::string& list, const int (&values)[N], Flags otherBit, Flags& flags) {
    // Starts from no bits, so an option given twice keeps only its last list; on failure the bits
    // set so far remain, but the caller then exits with status 2.
    flags = 0;
    std::size_t start = 0;
    // The `<=` also checks the piece after the last comma. For "16,24" the items are "16" and
    // "24", and start goes 3, then 6, past size 5. An empty list or a trailing comma yields an
    // empty item, which from_chars rejects.
    while (start <= list.size()) {
        // find gives npos when no comma is left; min turns that into the end of the string.
        const std::size_t end = std::min(list.find(',', start), list.size());
        const std::string item = list.substr(start, end - start);
        start = end + 1;
        // "other" is accepted only when the caller passes a bit for it; --depth passes 0, so there
        // "other" fails as a number.
        if (otherBit && item == "other") {
            flags |= otherBit;
            continue;
        }
        int value = 0;
        auto [ptr, ec] = std::from_chars(item.data(), item.data() + item.size(), value);
        const int* found = std::find(values, values + N, value);
        // Fails on non-numbers, trailing text such as "16x", and numbers absent from `values`.
        if (ec != std::errc() || ptr != item.data() + item.size() || found == values + N) return false;
        // Bit index is table position plus one: the value at index 0 sets bit 1 (2), index 1 sets
        // bit 2 (4); bit 0 is never set by a value.
        flags |= static_cast<Flags>(1 << (found - values + 1));
    }
    return true;
}

// Stores the counts it is told and shows them with each path. ProgressLine throttles the updates
// and stays silent when standard error is not a terminal.
struct SearchProgress : TSearchObserver {
    ProgressLine line;
    int files = 0, icons = 0;
    void ShowFileCount(int n) override { files = n; }
    void ShowIconCount(int n) override { icons = n; }
    void ShowPath(const std::string& path) override {
        // Update blanks control characters, so a library path cannot steer the terminal.
        line.Update(std::to_string(files) + " libraries, " + std::to_string(icons) + " icons: " + path);
    }
};

}  // namespace

// Returns 0 when icons were found and saved, 1 when none were found or saving failed, and 2 for
// any usage error.
int runSearch(const std::vector<std::string>& args, std::string& out, std::string& err) {
    std::string keyword, output;
    bool haveKeyword = false;
    // These defaults stay when the option is absent, meaning no filter on depth or size.
    std::uint8_t depth = kAnyDepth;
    std::uint16_t size = kAnySize;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // An option given last with no value fails this test and falls to the unknown-option
        // branch, so a bare trailing "-o" is reported as unknown.
        const bool valued = i + 1 < args.size();
        if (a == "--help" || a == "-h") {
            out += kSearchUsage;
            return 0;
        } else if (a == "-o" && valued) {
            output = args[++i];
        } else if (a == "--depth" && valued) {
            if (!parseFlags<std::uint8_t>(args[++i], kDepthBits, 0, depth)) {
                err += "glyphary-cli search: --depth takes 1,4,8,15,16,24,32\n";
                return 2;
            }
        } else if (a == "--size" && valued) {
            if (!parseFlags<std::uint16_t>(args[++i], kSizeBits, kOtherSize, size)) {
                err += "glyphary-cli search: --size takes 16,24,32,48,64,80,96,128,other\n";
                return 2;
            }
        } else if (a.size() > 1 && a[0] == '-') {
            err += "glyphary-cli search: unknown option " + a + "\n" + kSearchUsage;
            return 2;
        } else if (!haveKeyword) {
            keyword = a;
            haveKeyword = true;
        } else {
            err += kSearchUsage;
            return 2;
        }
    }
    // Both a keyword and -o are required; either missing prints the usage with status 2.
    if (!haveKeyword || output.empty()) {
        err += kSearchUsage;
        return 2;
    }
    if (trimText(keyword).empty()) {
        err += "您必须输入关键词\n";
        return 2;
    }

    // The catalogue comes from the program home named by the environment.
    TLibraryCatalogue catalogue(TProgramHome::FromEnvironment());
    catalogue.LoadCatalogue();
    TKvIconList found;
    SearchProgress progress;
    TSearchCounts counts = SearchLibraryFiles(threadRegistry(), found, catalogue.ListLibraries(), utf8ToGbk(keyword),
                                              size, depth, progress);
    // Removes the rewritten line from standard error before main writes `out` and `err`, which it
    // does only after the command returns.
    progress.line.Clear();
    // The count line is printed even for zero matches, before the status is decided.
    out += SearchResultLine(true, counts.Icons) + "\n";
    // Nothing found means status 1 and no output file is written.
    if (found.Count() == 0) return 1;
    TKvIcl library;
    if (!library.SaveToFile(output, found)) {
        err += output + ": " + library.LastError() + "\n";
        return 1;
    }
    return 0;
}

}  // namespace glyphary::cli
