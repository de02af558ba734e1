/*
 * Checks TUrlHistory against the ImportWeb section of a TConfig. Load reads HistURLCount addresses
 * from the keys HistURL0 onward, Visit puts an address at the top, and Save writes only the newest
 * 81.
 */
#include <gtest/gtest.h>

#include "acquire/UrlHistory.h"
#include "library/Config.h"
#include "support/TestSupport.h"

using namespace glyphary;

namespace {

// Writes the count and the keys separately, so a case can give a count that disagrees with the
// stored addresses.
void store(TConfig& config, const std::vector<std::string>& urls, int count) {
    config.WriteInteger("ImportWeb", "HistURLCount", count);
    for (std::size_t i = 0; i < urls.size(); ++i)
        config.WriteString("ImportWeb", "HistURL" + std::to_string(i), urls[i]);
}

}  // namespace

TEST(UrlHistory, ReadsTheStoreSortedEachAddressOnce) {
    testsupport::TempDir dir;
    struct Case {
        const char* what;
        std::vector<std::string> stored;
        int count;
        std::vector<std::string> expected;
    } cases[] = {
        {"sorted ignoring case", {"http://c/", "HTTP://B/", "http://a/"}, 3, {"http://a/", "HTTP://B/", "http://c/"}},
        {"repeats and blanks left out", {"http://a/", " ", "http://A/", " http://b/ "}, 4, {"http://a/", "http://b/"}},
        {"only as many as the count says", {"http://a/", "http://b/"}, 1, {"http://a/"}},
        {"a negative count reads nothing", {"http://a/"}, -3, {}},
    };
    // Surrounding spaces are trimmed, blanks are dropped, and a repeat that differs only in case
    // is dropped while the first spelling is kept.
    for (const Case& c : cases) {
        TConfig config(dir.file("glyphary.ini"));
        store(config, c.stored, c.count);
        TUrlHistory history;
        history.Load(config);
        EXPECT_EQ(history.Entries(), c.expected) << c.what;
    }
}

// A repeat differing only in case replaces the older entry, and the newer spelling is the one that
// stays at the top.
TEST(UrlHistory, AVisitedAddressGoesToTheTopOnce) {
    TUrlHistory history;
    for (const char* url : {"http://a/", "http://b/", "http://a/", "HTTP://B/"}) history.Visit(url);
    EXPECT_EQ(history.Entries(), (std::vector<std::string>{"HTTP://B/", "http://a/"}));
    history.Visit("  ");
    EXPECT_EQ(history.Entries().size(), 2u) << "a blank address is no visit";
}

TEST(UrlHistory, KeepsEightyOneAddressesAcrossAStart) {
    testsupport::TempDir dir;
    const std::string file = dir.file("glyphary.ini");
    {
        TConfig config(file);
        TUrlHistory history;
        for (int i = 0; i < 90; ++i) history.Visit("http://site" + std::to_string(i) + "/");
        EXPECT_EQ(history.Entries().size(), 90u) << "the box itself holds every visit";
        history.Save(config);
        // From 90 visits the newest 81 are written, site89 down to site9, since 89 minus 80 is 9.
        EXPECT_EQ(config.ReadInteger("ImportWeb", "HistURLCount"), 81);
        EXPECT_EQ(config.ReadString("ImportWeb", "HistURL0"), "http://site89/") << "newest first";
        EXPECT_EQ(config.ReadString("ImportWeb", "HistURL80"), "http://site9/");
    }
    TConfig config(file);
    config.WriteInteger("ImportWeb", "HistURLCount", 500);  // edited by hand beyond the keys
    TUrlHistory history;
    // With the count raised to 500, only the 81 existing keys give addresses and the missing keys
    // add no empty entries.
    history.Load(config);
    ASSERT_EQ(history.Entries().size(), 81u);
    for (const std::string& url : history.Entries()) EXPECT_FALSE(url.empty());
    EXPECT_EQ(history.IndexOf("http://site8/"), -1) << "the oldest nine are gone";

    history = TUrlHistory();
    history.Visit("http://only/");
    history.Save(config);
    EXPECT_EQ(config.ReadString("ImportWeb", "HistURL1"), "") << "no address stays behind past the count";
}
