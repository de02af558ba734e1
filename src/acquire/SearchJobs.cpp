/*
 * Runs the batch jobs that fill an icon list: a depth-first folder walk kept in FolderWalk, a
 * plain file list, and a search through library files that copies the icons that match. Each job
 * keeps a TSearchCounts, shows progress through the observer, and takes the answer of
 * ProcessEvents as Stopped. Matching rests on NameHoldsKeyword, which compares GBK text one whole
 * character at a time with ASCII letters upper-cased.
 */
#include "SearchJobs.h"

#include <exception>

#include "core/EngineText.h"
#include "library/FolderListing.h"

namespace glyphary {

namespace {

// Holds one walk's shared state, the counts it returns and the folders entered, so the recursion
// between Folder and File carries no further arguments.
struct FolderWalk {
    TIconIO& io;
    TKvIconList& target;
    bool recursive;
    TSearchObserver& observer;
    TSearchCounts counts;
    TEnteredFolders entered;

    void Folder(const std::string& path) {
        const std::string folder = withTrailingSlash(path);
        // A folder that Enter refuses is neither counted nor listed. An unreadable folder is
        // counted but yields nothing.
        if (!entered.Enter(folder)) return;
        ++counts.Folders;
        std::vector<TFolderEntry> entries;
        if (!ListFolder(folder, entries)) return;
        for (const TFolderEntry& entry : entries) {
            // Once Stopped is set it is checked first, so ProcessEvents is not asked again and
            // every level of the recursion returns.
            if (counts.Stopped || (counts.Stopped = observer.ProcessEvents())) return;
            if (entry.Other) continue;
            if (entry.PlainDirectory() && recursive) {
                Folder(folder + entry.Name);
                continue;
            }
            File(folder + entry.Name);
        }
    }

    void File(const std::string& path) {
        // The counts shown are those before this file, so the file count on screen lags by one.
        // The answer of this ProcessEvents call is not kept, so a stop is seen at the next entry.
        observer.ShowPath(" " + path);
        observer.ShowFolderCount(counts.Folders);
        observer.ShowFileCount(counts.Files);
        observer.ShowIconCount(counts.Icons);
        observer.ProcessEvents();
        ++counts.Files;
        TIconImport* importer = io.FindImporter(extensionOf(path));
        // A file is counted even when no importer fits its extension or the importer is flagged
        // kPageSource; neither kind is imported.
        if (!importer || (importer->Flags() & TIconImport::kPageSource)) return;
        try {
            int added = 0;
            if (!importer->Import(target, path, added)) return;
            counts.Icons += added;
            if (added) observer.ShowNewestIcon(target);
        } catch (const std::exception&) {
            // One file's trouble never ends the walk.
        }
    }
};

// Upper-cases the ASCII letters that stand as characters of their own in GBK text, and marks
// where each character starts.
std::string upperCharacters(std::string_view text, std::vector<bool>* starts) {
    // Bytes 0x81..0xFE lead a two-byte character, or a four-byte one when the next byte is a digit
    // and four bytes remain. Only single-byte 'a'..'z' are upper-cased, so trail bytes stay
    // unchanged. starts has one slot past the end, which is set true.
    std::string upper(text);
    if (starts) starts->assign(text.size() + 1, false);
    for (std::size_t i = 0; i < text.size();) {
        if (starts) (*starts)[i] = true;
        const unsigned char c = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        if (c >= 0x81 && c <= 0xFE && i + 1 < text.size()) {
            const unsigned char next = static_cast<unsigned char>(text[i + 1]);
            length = next >= '0' && next <= '9' && i + 3 < text.size() ? 4 : 2;
        } else if (c >= 'a' && c <= 'z') {
            upper[i] = static_cast<char>(c - 32);
        }
        i += length;
    }
    if (starts) starts->back() = true;
    return upper;
}

}  // namespace

TSearchCounts ScanFolder(TIconIO& io, TKvIconList& target, const std::string& folder, bool recursive,
                         TSearchObserver& observer) {
    FolderWalk walk{io, target, recursive, observer, {}, {}};
    walk.Folder(folder);
    return walk.counts;
}

TSearchCounts ImportFileList(TIconIO& io, TKvIconList& target, const std::vector<std::string>& files,
                             TSearchObserver& observer) {
    TSearchCounts counts;
    observer.ShowFolderCount(0);
    // The try wraps the whole loop, so an exception from one import ends the list rather than
    // skipping only that file.
    try {
        for (const std::string& file : files) {
            observer.ShowPath(file);
            observer.ShowFileCount(++counts.Files);
            // The file is counted and shown before the stop is asked, so after a stop Files is one
            // ahead of the files tried.
            if ((counts.Stopped = observer.ProcessEvents())) break;
            int added = 0;
            if (!io.ImportFile(target, file, added)) continue;
            counts.Icons += added;
            observer.ShowIconCount(counts.Icons);
            if (added) observer.ShowNewestIcon(target);
        }
    } catch (const std::exception&) {
        // An unexpected error ends the list; what was imported stays.
    }
    return counts;
}

bool NameHoldsKeyword(std::string_view name, std::string_view keyword) {
    // An empty keyword, or one longer than the name, matches nothing, so a library search with an
    // empty keyword copies no icons.
    if (keyword.empty() || keyword.size() > name.size()) return false;
    std::vector<bool> starts;
    const std::string upperName = upperCharacters(name, &starts), upperKey = upperCharacters(keyword, nullptr);
    // A match must begin and end at character starts. In a name with a two-byte character whose
    // trail byte is "a", the keyword "A" is not found inside that character.
    for (std::size_t i = 0; i + upperKey.size() <= upperName.size(); ++i)
        if (starts[i] && starts[i + upperKey.size()] && upperName.compare(i, upperKey.size(), upperKey) == 0)
            return true;
    return false;
}

bool IconMatches(const TKvIcon& icon, const std::string& keyword, std::uint16_t sizeFlags, std::uint8_t depthFlags) {
    bool depth = depthFlags & kAnyDepth;
    // Bit k stands for kDepthBits[k - 1], so flags 0b100 ask for a 4-bit image. The loop ends at
    // the first hit.
    for (int bit = 1; !depth && bit <= 7; ++bit)
        depth = (depthFlags & (1 << bit)) && icon.HasBitCount(kDepthBits[bit - 1]);
    bool size = sizeFlags & kAnySize;
    for (int bit = 1; !size && bit <= 8; ++bit)
        size = (sizeFlags & (1 << bit)) && icon.HasSize(kSizeBits[bit - 1], kSizeBits[bit - 1]);
    if (!size && (sizeFlags & kOtherSize)) size = icon.HasNonStandardSize();
    return depth && size && NameHoldsKeyword(icon.Name(), keyword);
}

TSearchCounts SearchLibraryFiles(TIconIO& io, TKvIconList& target, const std::vector<std::string>& libraries,
                                 const std::string& keyword, std::uint16_t sizeFlags, std::uint8_t depthFlags,
                                 TSearchObserver& observer) {
    TSearchCounts counts;
    observer.ShowFolderCount(0);
    // The older-format importer is looked up once and tried only when the general import fails.
    // scratch is cleared before each try, so a half-read library leaves nothing behind.
    TIconImport* olderFormat = io.FindImporter("ILB");
    TKvIconList scratch;
    for (const std::string& library : libraries) {
        observer.ShowPath(library);
        observer.ShowFileCount(++counts.Files);
        observer.ShowIconCount(counts.Icons);
        if ((counts.Stopped = observer.ProcessEvents())) break;
        scratch.Clear();
        int read = 0;
        if (!io.ImportFile(scratch, library, read)) {
            scratch.Clear();
            if (!olderFormat || !olderFormat->Import(scratch, library, read)) continue;
        }
        int matches = 0;
        for (int i = 0; i < scratch.Count(); ++i) {
            if (!IconMatches(scratch.Items(i), keyword, sizeFlags, depthFlags)) continue;
            auto copy = std::make_unique<TKvIcon>();
            copy->Assign(scratch.Items(i));
            target.Add(std::move(copy));
            ++matches;
            // A stop ends only this library's copying. Its matches are still counted and shown,
            // and the next library asks again.
            if ((counts.Stopped = observer.ProcessEvents())) break;
        }
        if (matches) {
            counts.Icons += matches;
            observer.ShowIconCount(counts.Icons);
            observer.ShowNewestIcon(target);
        }
    }
    return counts;
}

std::string SearchResultLine(bool librarySearch, int icons) {
    return FillText(librarySearch ? EngineText("engine", "搜索图标完毕, 发出了%1个图标")
                                  : EngineText("engine", "搜索图标完毕, 发现了%1个图标"),
                    {std::to_string(icons)});
}

}  // namespace glyphary
