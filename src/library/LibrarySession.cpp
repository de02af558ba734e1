/*
 * Holds the open library, the favorites, the clipboard and the recent and history lists, and reads
 * a large .icl library in the background. Open shows the first icons at once and hands the rest to
 * a Read object. PollRead starts that object's worker thread on its first call and, on every call,
 * moves what has arrived into the library under the lock. FinishRead or WaitForRead complete the
 * read before anything that needs the whole library, such as saving or pasting into it. A failed
 * partial read leaves the icons untitled, and SetFileName then refuses that path.
 */
#include "LibrarySession.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <new>
#include <thread>
#include <utility>

#include "core/EngineText.h"
#include "core/Gbk.h"
#include "core/Icl.h"
#include "core/Ilb.h"
#include "core/PathNames.h"
#include "core/Text.h"

namespace glyphary {

namespace {

// Lists kept across runs hold full paths: a name as typed depends on the folder the program was
// started in, and "lib.icl" and "./lib.icl" would be listed as two libraries.
std::string absolutePath(const std::string& path) {
    // A blank path is returned as it is, and so is the input when absolute() fails.
    if (trimText(path).empty()) return path;
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(path, ec);
    return ec ? path : full.lexically_normal().string();
}

// Case is ignored, so paths that differ only in case count as one entry; -1 means absent.
std::ptrdiff_t indexOf(const std::vector<std::string>& list, const std::string& path) {
    auto it =
        std::find_if(list.begin(), list.end(), [&](const std::string& p) { return sameTextIgnoringCase(p, path); });
    return it == list.end() ? -1 : it - list.begin();
}

}  // namespace

// The rest of a library being read, on a worker thread once started. The worker touches only
// this object; what it reads reaches the library through `arrived`, under the lock.
struct TLibrarySession::Read {
    std::unique_ptr<TKvIclReader> reader;
    std::string fileName;
    std::thread worker;
    // Guards against creating the thread twice: PollRead launches it, while FinishRead may run Run
    // on the caller's thread instead.
    bool started = false;
    // The batch callback returns !stop, so the reader is told to stop once the destructor sets it.
    std::atomic<bool> stop{false};

    std::mutex lock;
    TKvIconList arrived;
    int done = 0, total = 0;
    bool ended = false;
    std::string error;

    // done and total start from what Start already read, so the first poll reports that progress
    // before any batch arrives.
    Read(std::unique_ptr<TKvIclReader> r, std::string name)
        : reader(std::move(r)), fileName(std::move(name)), done(reader->GroupsRead()), total(reader->GroupCount()) {}
    // Setting stop and then joining ensures the thread never outlives the object it touches.
    ~Read() {
        stop = true;
        if (worker.joinable()) worker.join();
    }

    void Run() {
        bool ok = false;
        std::string failure;
        try {
            // Each batch is moved into arrived under the lock; the UI thread collects it later in
            // TakeArrived.
            ok = reader->ReadRest([this](TKvIconList& batch, int read, int count) {
                std::lock_guard<std::mutex> hold(lock);
                arrived.TakeLoaded(batch);
                done = read;
                total = count;
                return !stop;
            });
            if (!ok) failure = reader->LastError();
        } catch (const std::bad_alloc&) {
            failure = EngineText("engine", "内存不足");
        }
        // ended and error are set last, under the lock, so a poll that sees ended has also seen
        // every batch.
        std::lock_guard<std::mutex> hold(lock);
        ended = true;
        if (!ok) error = failure;
    }
};

TLibrarySession::TLibrarySession(TIconIO& io) : io_(io) {
    // document_ and favorites_ work on icons_ and favIcons_, which are members of this same
    // object.
    document_.SetIconList(&icons_);
    favorites_.SetIconList(&favIcons_);
}

TLibrarySession::~TLibrarySession() { CancelRead(); }

void TLibrarySession::CancelRead() { read_.reset(); }

// Runs on the UI thread: appends the arrived icons to icons_, tells document_ the new index range,
// and copies the progress. With 100 icons before and 40 arrived, Added is 40 and AddItems(100,
// 139) is called.
void TLibrarySession::TakeArrived(Read& read, TLibraryReadState& state) {
    std::string failure;
    {
        std::lock_guard<std::mutex> hold(read.lock);
        const int before = icons_.Count();
        icons_.TakeLoaded(read.arrived);
        state.Added = icons_.Count() - before;
        if (state.Added > 0) document_.AddItems(before, icons_.Count() - 1);
        state.Done = read.done;
        state.Total = read.total;
        state.Ended = read.ended;
        failure = read.error;
    }
    // The Read is kept until the worker reports ended, because destroying it joins the thread.
    if (!state.Ended) return;
    if (!failure.empty()) {
        // Saving must not write part of a library over its file: the icons read stay untitled.
        readError_ = FillText(EngineText("engine", "图标库[%1]没有读完: %2. 已读取的%3个图标留在未命名的图标库中"),
                              {nameOf(read.fileName), failure, std::to_string(icons_.Count())});
        // fileName_ is cleared only when it still names this file, so a later save has to ask for
        // a name; partlyRead_ makes SetFileName refuse that path.
        if (IsOpen(read.fileName)) fileName_.clear();
        partlyRead_ = read.fileName;
    }
    // ended is already set, so the join in the destructor only waits for Run to return.
    read_.reset();
}

TLibraryReadState TLibrarySession::PollRead() {
    TLibraryReadState state;
    if (read_) {
        // The thread starts on the first poll rather than in Open, so Open returns with the first
        // icons before any background work begins.
        if (!read_->started) {
            read_->started = true;
            // The thread holds a raw pointer; read_ owns the Read, and its destructor joins the
            // thread before freeing it.
            read_->worker = std::thread([read = read_.get()] { read->Run(); });
        }
        TakeArrived(*read_, state);
    }
    // The error is reported once: std::exchange empties readError_.
    if (state.Ended) state.Error = std::exchange(readError_, {});
    return state;
}

void TLibrarySession::FinishRead() {
    if (!read_) return;
    // If no poll has started the worker yet, the rest of the library is read on this thread.
    if (!read_->started) {
        read_->started = true;
        read_->Run();
    } else if (read_->worker.joinable()) {
        read_->worker.join();
    }
    TLibraryReadState state;
    // This last take moves the remaining batches and, because ended is now set, records any error
    // and releases the Read.
    TakeArrived(*read_, state);
}

bool TLibrarySession::WaitForRead(std::string& error) {
    FinishRead();
    error = std::exchange(readError_, {});
    return error.empty();
}

std::string TLibrarySession::Title() const {
    return trimText(fileName_).empty() ? EngineText("engine", "未命名") : nameOf(fileName_);
}

std::string TLibrarySession::ExportName() const {
    return trimText(fileName_).empty() ? EngineText("engine", "未命名") : nameWithoutExtension(fileName_);
}

bool TLibrarySession::IsModified() const {
    // An untitled library that holds items counts as modified, so its icons are not dropped
    // without a save prompt.
    return icons_.IsModified() || (document_.GetCount() > 0 && trimText(fileName_).empty());
}

bool TLibrarySession::IsOpen(const std::string& fileName) const {
    // The argument is made absolute before comparing, because Open and SaveTo store fileName_ in
    // full.
    return !trimText(fileName).empty() &&
           sameTextIgnoringCase(absolutePath(std::string(trimText(fileName))), fileName_);
}

void TLibrarySession::SetFileName(std::string fileName) {
    // The path of a partly read library is refused, so the part that was read cannot be saved over
    // that file.
    if (!partlyRead_.empty() && sameTextIgnoringCase(trimText(fileName), partlyRead_)) return;
    fileName_ = std::move(fileName);
}

void TLibrarySession::Clear() {
    CancelRead();
    readError_.clear();
    partlyRead_.clear();
    fileName_.clear();
    // Selecting all, deleting, and then clearing the deleted items empties the list through
    // document_, which keeps the view and icons_ in step.
    document_.SelectAll();
    document_.DeleteSelected();
    document_.ClearDeleted();
    icons_.SetModified(false);
}

bool TLibrarySession::Open(const std::string& fileName, int& count, std::string& error) {
    CancelRead();
    readError_.clear();
    partlyRead_.clear();
    document_.SelectAll();
    document_.DeleteSelected();
    document_.ClearDeleted();
    fileName_.clear();
    convertOnLeave_ = false;
    count = 0;
    bool ok = false;
    // A library that is read in parts shows its first icons at once; what the reader in parts
    // does not take (other formats, damaged files) is read whole, with the importers' answers.
    if (firstScreen_ > 0 && sameTextIgnoringCase(extensionOf(fileName), "icl")) {
        auto reader = std::make_unique<TKvIclReader>();
        try {
            ok = reader->Start(fileName, firstScreen_, icons_, count);
        } catch (const std::bad_alloc&) {
            while (icons_.Count() > 0) icons_.Delete(icons_.Count() - 1);
            count = 0;
        }
        // A Read is created only when Start succeeded and icons remain; a library that fits in the
        // first screen needs none.
        if (ok && !reader->Finished()) read_ = std::make_unique<Read>(std::move(reader), fileName);
    }
    if (!ok) ok = io_.ImportFile(icons_, fileName, count);
    if (!ok) {
        TKvIlb older;
        ok = older.LoadFromFile(fileName, icons_, count);
        // Only a library loaded by the older reader is marked for conversion.
        convertOnLeave_ = ok;
    }
    if (!ok) {
        // A file that cannot be opened is removed from the recent and history lists.
        Forget(fileName);
        error = FillText(EngineText("engine", "打开文件[%1]失败"), {nameOf(fileName)});
        icons_.SetModified(false);
        return false;
    }
    // Only .icl names become the library's file name; other imported formats stay untitled, so
    // saving them asks for a name.
    if (sameTextIgnoringCase(extensionOf(fileName), "icl")) fileName_ = absolutePath(fileName);
    if (!fileName_.empty()) {
        AddRecent(fileName_);
        AddHistory(fileName_);
    }
    // The icons read are the last count entries of icons_: with 0 before and 25 read, AddItems(0,
    // 24) is called.
    if (count > 0) document_.AddItems(icons_.Count() - count, icons_.Count() - 1);
    icons_.SetModified(false);
    return true;
}

bool TLibrarySession::SaveTo(const std::string& fileName, std::string& error) {
    // A library is written whole.
    if (!WaitForRead(error)) return false;
    // Because the read is waited for first, a failed background read ends the save with its error
    // before any file is written.
    TKvIcl library;
    if (!library.SaveToFile(fileName, icons_)) {
        error = library.LastError();
        return false;
    }
    icons_.SetModified(false);
    // Deleted items are cleared and the state reset only after a successful write.
    document_.ClearDeleted();
    fileName_ = absolutePath(fileName);
    partlyRead_.clear();
    convertOnLeave_ = false;
    AddRecent(fileName_);
    AddHistory(fileName_);
    return true;
}

void TLibrarySession::SetRecentFiles(const std::vector<std::string>& files) {
    recent_.clear();
    for (const std::string& f : files)
        if (!trimText(f).empty()) AddRecent(f);
}

void TLibrarySession::AddRecent(const std::string& fileName) {
    const std::string full = absolutePath(fileName);
    if (indexOf(recent_, full) >= 0) return;
    // The list keeps at most four entries: when four are held, the oldest goes before the new one
    // is appended, and a path already listed keeps its place.
    if (recent_.size() > 3) recent_.erase(recent_.begin());
    recent_.push_back(full);
}

void TLibrarySession::AddHistory(const std::string& fileName) {
    const std::string full = absolutePath(fileName);
    // history_ only grows, in the order files are visited; PreviousTarget and NextTarget move
    // through it around fileName_.
    if (indexOf(history_, full) < 0) history_.push_back(full);
}

void TLibrarySession::Forget(const std::string& name) {
    const std::string fileName = absolutePath(name);
    if (auto i = indexOf(recent_, fileName); i >= 0) recent_.erase(recent_.begin() + i);
    if (auto i = indexOf(history_, fileName); i >= 0) history_.erase(history_.begin() + i);
}

std::string TLibrarySession::PreviousTarget() const {
    // Gives the entry before the current file or, for an untitled library, the last entry. With
    // history A, B, C and B open, the result is A.
    const auto k = trimText(fileName_).empty() ? -1 : indexOf(history_, fileName_);
    if (k > 0) return history_[static_cast<std::size_t>(k - 1)];
    if (trimText(fileName_).empty() && !history_.empty()) return history_.back();
    return {};
}

std::string TLibrarySession::NextTarget() const {
    // Gives the entry after the current file, or nothing when the file is last, not listed, or
    // untitled.
    const auto k = trimText(fileName_).empty() ? -1 : indexOf(history_, fileName_);
    if (k >= 0 && k + 1 < static_cast<std::ptrdiff_t>(history_.size()))
        return history_[static_cast<std::size_t>(k + 1)];
    return {};
}

int TLibrarySession::AppendCopies(const TKvIconList& source, const std::vector<int>& positions, TGyIconList2& target) {
    // When pasting into the library, the background read finishes first, so the copies land after
    // every read icon and the index ranges stay correct.
    if (&target == &document_) FinishRead();
    TKvIconList& list = *target.IconList();
    const int before = list.Count();
    for (int p : positions) {
        auto copy = std::make_unique<TKvIcon>();
        // A new icon is made for each position and filled by Assign; the target list takes
        // ownership of it.
        copy->Assign(source.Items(p));
        list.Add(std::move(copy));
    }
    // AddItems runs only when something was appended; the return value is the number appended.
    if (list.Count() > before) target.AddItems(before, list.Count() - 1);
    return list.Count() - before;
}

void TLibrarySession::CopySelection() {
    if (document_.GetSelectedCount() == 0) return;
    // The clipboard is replaced only when something is selected.
    clipboard_.Clear();
    for (int p : document_.GetSelectedIndices()) {
        auto copy = std::make_unique<TKvIcon>();
        copy->Assign(icons_.Items(p));
        clipboard_.Add(std::move(copy));
    }
}

void TLibrarySession::CutSelection() {
    if (document_.GetSelectedCount() == 0) return;
    CopySelection();
    // The selection is copied before it is deleted, so the cut icons stay on the clipboard.
    document_.DeleteSelected();
}

int TLibrarySession::Paste() {
    // Every clipboard icon is copied in order and the clipboard is left unchanged, so the same
    // content can be pasted again.
    std::vector<int> all(static_cast<std::size_t>(clipboard_.Count()));
    for (int i = 0; i < clipboard_.Count(); ++i) all[static_cast<std::size_t>(i)] = i;
    return AppendCopies(clipboard_, all, document_);
}

int TLibrarySession::AddSelectionToFavorites() {
    return AppendCopies(icons_, document_.GetSelectedIndices(), favorites_);
}

int TLibrarySession::CopyFavoritesToLibrary() {
    return AppendCopies(favIcons_, favorites_.GetSelectedIndices(), document_);
}

void TLibrarySession::LoadFavorites(const std::string& fileName) {
    int count = 0;
    // Imported favorites are appended after the existing ones.
    if (io_.ImportFile(favIcons_, fileName, count) && count > 0)
        favorites_.AddItems(favIcons_.Count() - count, favIcons_.Count() - 1);
    // Loading does not count as a change, so SaveFavorites writes nothing until the favorites are
    // edited.
    favIcons_.SetModified(false);
}

bool TLibrarySession::SaveFavorites(const std::string& fileName, std::string& error) {
    // Unchanged favorites are not written.
    if (!favIcons_.IsModified()) return true;
    TKvIcl library;
    if (!library.SaveToFile(fileName, favIcons_)) {
        error = library.LastError();
        return false;
    }
    favIcons_.SetModified(false);
    return true;
}

}  // namespace glyphary
