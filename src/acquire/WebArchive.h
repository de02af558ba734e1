#pragma once
// A saved web page in the MIME archive form (multipart/related): the page and every resource it
// had loaded, each part carrying the address it came from. Reading it hands back the bytes the
// browser already held, so nothing is fetched a second time.
#include <string>
#include <string_view>
#include <vector>

namespace glyphary {

struct TWebArchivePart {
    std::string Location;     // Content-Location: the resource's address
    std::string ContentType;  // lower case, without parameters
    std::string Body;         // decoded bytes
};

class TWebArchive {
public:
    // Larger archives are refused rather than read into memory.
    static constexpr std::size_t kMaxBytes = 512u << 20;

    // False with LastError when the file cannot be read or is no multipart archive; parts whose
    // encoding is broken are left out.
    bool LoadFromFile(const std::string& fileName);
    bool LoadFromData(std::string_view data);

    // The first part of exactly this address; nullptr when the archive holds none.
    const TWebArchivePart* Find(std::string_view location) const;
    const std::vector<TWebArchivePart>& Parts() const { return parts_; }
    const std::string& LastError() const { return lastError_; }

private:
    std::vector<TWebArchivePart> parts_;
    std::string lastError_;
};

// Base64 with line breaks and blanks allowed between the characters; false on anything else.
bool decodeBase64(std::string_view text, std::string& out);

}  // namespace glyphary
