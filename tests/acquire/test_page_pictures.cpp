/*
 * Checks how a saved multipart web archive is read and how page pictures are written out from it.
 * One archive text feeds every test. It has a quoted-printable page and base64 and binary
 * pictures. TWebArchive splits it into parts that are found by exact address. SavePagePictures
 * takes TPageImage entries, each a page address plus the address the archive loaded (empty when
 * none), and looks each one up in the archive or reads it from a data: address. It then writes one
 * file per distinct picture into a folder. PictureFileName, which builds those names, is also
 * checked on its own.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "acquire/PagePictures.h"
#include "acquire/WebArchive.h"
#include "support/TestSupport.h"

using namespace glyphary;
namespace fs = std::filesystem;

namespace {

// A saved page as the browser writes it: headers folded, the page quoted-printable, pictures in
// base64 broken into lines.
const char* const kArchive =
    "From: <Saved by the browser>\r\n"
    "Snapshot-Content-Location: http://host/page.html\r\n"
    "MIME-Version: 1.0\r\n"
    "Content-Type: multipart/related;\r\n"
    "\ttype=\"text/html\";\r\n"
    "\tboundary=\"----Boundary--x1----\"\r\n"
    "\r\n\r\n"
    "------Boundary--x1----\r\n"
    "Content-Type: text/html\r\n"
    "Content-Transfer-Encoding: quoted-printable\r\n"
    "Content-Location: http://host/page.html\r\n"
    "\r\n"
    "<img src=3D\"a.png\"><img src=3D\"http://host/a.png\">=\r\n"
    "<p>caf=C3=A9</p>\r\n"
    "------Boundary--x1----\r\n"
    "Content-Type: image/png\r\n"
    "Content-Transfer-Encoding: base64\r\n"
    "Content-Location: http://host/a.png\r\n"
    "\r\n"
    "UE5H\r\nREFU\r\nQQ==\r\n"
    "\r\n"
    "------Boundary--x1----\r\n"
    "Content-Type: image/PNG\r\n"
    "Content-Transfer-Encoding: base64\r\n"
    "Content-Location: http://other/img/a.png?size=2\r\n"
    "\r\n"
    "R0lGODlh\r\n"
    "\r\n"
    "------Boundary--x1----\r\n"
    "Content-Type: image/jpeg\r\n"
    "Content-Transfer-Encoding: base64\r\n"
    "Content-Location: http://host/broken.jpg\r\n"
    "\r\n"
    "!!not base64!!\r\n"
    "------Boundary--x1----\r\n"
    "Content-Type: image/jpeg; charset=binary\r\n"
    "Content-Transfer-Encoding: binary\r\n"
    "Content-Location: http://host/%2E%2E%2F%2E%2E%2Fetc%2Fphoto\r\n"
    "\r\n"
    "\xFF\xD8raw\r\n--not the boundary\r\n"
    "------Boundary--x1------\r\n";

// Reads a written picture back as text so its bytes can be compared with a string literal.
std::string content(const std::string& file) {
    const std::vector<std::uint8_t> bytes = testsupport::readFile(file);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

TEST(WebArchive, ReadsEachPartWithItsAddressTypeAndDecodedBytes) {
    TWebArchive archive;
    ASSERT_TRUE(archive.LoadFromData(kArchive)) << archive.LastError();
    ASSERT_EQ(archive.Parts().size(), 4u) << "the part with broken base64 is left out";
    // Quoted-printable decoding: the soft break "=\r\n" joins the two lines, "=3D" becomes '=' and
    // the escaped bytes come out as raw UTF-8, while the line break before the next boundary is
    // not part of the body.
    EXPECT_EQ(archive.Parts()[0].Body, "<img src=\"a.png\"><img src=\"http://host/a.png\"><p>caf\xC3\xA9</p>");
    EXPECT_EQ(archive.Parts()[0].ContentType, "text/html");
    EXPECT_EQ(archive.Find("http://host/a.png")->Body, "PNGDATA");
    // The stored type is lower-cased, because this part declared "image/PNG".
    EXPECT_EQ(archive.Find("http://other/img/a.png?size=2")->ContentType, "image/png");
    EXPECT_EQ(archive.Parts()[3].ContentType, "image/jpeg");
    // Parameters after ';' are dropped from the type, and in a binary part a line starting with
    // "--" that is not the boundary stays in the body.
    EXPECT_EQ(archive.Parts()[3].Body, "\xFF\xD8raw\r\n--not the boundary");
    EXPECT_EQ(archive.Find("http://host/A.png"), nullptr) << "addresses match exactly";

    // An empty text, a lone non-multipart page and a multipart header with no boundary all fail,
    // and each failure also empties the parts kept from the earlier successful load.
    for (const char* text : {"", "Content-Type: text/html\r\n\r\n<p>", "Content-Type: multipart/related\r\n\r\n"}) {
        EXPECT_FALSE(archive.LoadFromData(text)) << text;
        EXPECT_EQ(archive.LastError(), "Not support this file.");
        EXPECT_TRUE(archive.Parts().empty());
    }
    EXPECT_FALSE(archive.LoadFromFile("/nonexistent/page.mhtml"));
}

TEST(PagePictures, EachLoadedAddressBecomesOneFileInPageOrder) {
    testsupport::TempDir dir;
    TWebArchive archive;
    ASSERT_TRUE(archive.LoadFromData(kArchive));
    const std::vector<TPageImage> images = {
        {"http://host/a.png", "http://host/a.png"},
        {"http://host/missing.png", ""},                           // not loaded: left out
        {"http://host/a.png", "http://host/a.png"},                // the same picture again
        {"http://host/pic.png", "http://other/img/a.png?size=2"},  // a <picture> that chose a source
        {"http://host/broken.jpg", ""},
        {"http://host/%2E%2E%2F%2E%2E%2Fetc%2Fphoto", ""},
        {"data:image/png;base64,UE5H", ""},
        {"data:,text%20only", ""},
        {"data:image/png;base64,UE5H", ""},
    };
    // Nine entries give five files. The missing and broken pictures have no part. The second a.png
    // and the second equal data: address repeat ones already saved. The photo entry, whose loaded
    // address is empty, is still found by its page address.
    const std::vector<TPagePicture> pictures = SavePagePictures(images, archive, dir.path().string());
    std::vector<std::string> names;
    for (const TPagePicture& p : pictures) {
        names.push_back(fs::path(p.File).filename().string());
        EXPECT_EQ(fs::path(p.File).parent_path(), dir.path()) << p.File;
        EXPECT_EQ(p.Name, fs::path(p.File).stem().string());
    }
    // The source chosen by the picture element is named from its own address, so it also yields
    // a.png and gets the suffix [2]. The data: addresses have no name and fall back to image, with
    // .png from the image type and no extension for the plain-text one.
    EXPECT_EQ(names, (std::vector<std::string>{"a.png", "a[2].png", "_.._etc_photo.jpg", "image.png", "image"}));
    ASSERT_EQ(pictures.size(), 5u);
    EXPECT_EQ(content(pictures[0].File), "PNGDATA");
    EXPECT_EQ(content(pictures[1].File), "GIF89a");
    EXPECT_EQ(content(pictures[3].File), "PNG");
    EXPECT_EQ(content(pictures[4].File), "text only");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 5);
}

TEST(PagePictures, FileNamesComeFromTheAddressAndTheContentType) {
    struct Case {
        const char* url;
        const char* type;
        const char* name;
    } cases[] = {
        {"http://h/logo.gif", "image/gif", "logo.gif"},
        {"http://h/show.php?id=3", "image/png", "show.png"},
        {"http://h/pic.JPG", "", "pic.JPG"},
        {"http://h/", "image/jpeg", "image.jpg"},
        {"http://h", "image/jpeg", "image.jpg"},
        {"http://h/.hidden.png", "image/png", "hidden.png"},
        {"http://h/a%20b%E4%BD%A0.png#top", "image/png", "a b\xE4\xBD\xA0.png"},
        {"http://h/bad%FF.png", "image/png", "bad%FF.png"},
        {"http://h/x.verylongext", "", "x.verylongext"},
        {"http://h/%00%0A.png", "image/png", "__.png"},
    };
    // Each case shows one rule. A query and a fragment are dropped, and the content type picks the
    // extension over the address's. With no type, the address's extension is kept. An empty path
    // gives image and a leading dot is removed. Valid percent escapes are decoded while an invalid
    // one stays as written, and control characters become '_'.
    for (const Case& c : cases) EXPECT_EQ(PictureFileName(c.url, c.type), c.name) << c.url;
    // A 300-character stem is cut so the whole name, extension included, is 124 characters long.
    EXPECT_EQ(PictureFileName("http://h/" + std::string(300, 'n') + ".png", "image/png").size(), 124u);
}
