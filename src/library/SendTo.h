#pragma once
// Where a library of the catalogue can be sent: a new mail with the library attached, a link on
// the desktop, a copy in a folder. Each target does one send and keeps the reason of a failure.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace glyphary {

class TSendTo {
public:
    explicit TSendTo(std::string caption) : Caption(std::move(caption)) {}
    virtual ~TSendTo() = default;
    // `file` is the library's full path, `name` its name without folder and extension.
    virtual bool Send(const std::string& file, const std::string& name) = 0;

    std::string Caption;
    std::string ErrorText;
};

// A new message in the user's mail program, the library attached; the user adds the
// recipients unless one is given.
class TSendTo_Email : public TSendTo {
public:
    explicit TSendTo_Email(std::string recipient = {}) : TSendTo("Mail Receiptor"), Recipient(std::move(recipient)) {}
    bool Send(const std::string& file, const std::string& name) override;
    // The mail launcher's command line: no shell ever sees it.
    std::vector<std::string> Arguments(const std::string& file, const std::string& name) const;

    std::string Recipient;
};

// A link named "Shortcut to NAME" in `folder` (the desktop) that opens the library.
class TSendTo_DesktopShortcut : public TSendTo {
public:
    explicit TSendTo_DesktopShortcut(std::string folder) : TSendTo("Desktop Shortcut"), Folder(std::move(folder)) {}
    bool Send(const std::string& file, const std::string& name) override;
    std::string LinkFile(const std::string& name) const;
    static std::string LinkText(const std::string& file, const std::string& name);

    std::string Folder;
};

// A copy of the library in `folder`. A file already there is replaced only when `overwrite`
// says yes; a no ends the send without copying, and without a failure.
class TSendTo_Folder : public TSendTo {
public:
    using Question = std::function<bool(const std::string& target)>;
    TSendTo_Folder(std::string caption, std::string folder, Question overwrite)
        : TSendTo(std::move(caption)), Folder(std::move(folder)), overwrite_(std::move(overwrite)) {}
    bool Send(const std::string& file, const std::string& name) override;

    std::string Folder;

private:
    Question overwrite_;
};

// What the catalogue pane's commands pass: "email", "desktop", "mydoc", anything else is the
// submission to the maker.
struct TSendToPlaces {
    std::string desktop, documents, submitAddress;
    TSendTo_Folder::Question overwrite;
};
std::unique_ptr<TSendTo> MakeSendTo(const std::string& kind, const TSendToPlaces& places);

}  // namespace glyphary
