/*
 * Tests TKvIconList: duplicate removal keeping the first copy, deep copying by AddCopies, and the
 * difference between the list's own Modified flag and IsModified, which also sees changes inside
 * its icons.
 */
#include <gtest/gtest.h>

#include "core/IconList.h"
#include "support/IconFixtures.h"

using namespace glyphary;
using testsupport::makeIcon;

namespace {

// Every icon made here has the same two formats, so only the seed decides whether two icons are
// SameAs each other; names are not compared.
std::unique_ptr<TKvIcon> named(const char* name, int seed) {
    auto icon = std::make_unique<TKvIcon>(makeIcon({{16, 16, 4}, {32, 32, 32}}, seed));
    icon->SetName(name);
    return icon;
}

std::string names(const TKvIconList& list) {
    std::string out;
    for (int i = 0; i < list.Count(); ++i) out += list.Items(i).Name();
    return out;
}

}  // namespace

// Each character of names is one icon and the digit at the same index its seed, so duplicates are
// icons with equal seeds whatever their names. For "ABab" with seeds 0101, a repeats A and b
// repeats B, leaving AB. The call returns true even for an empty list, and sets Modified only if
// something was removed.
TEST(RemoveDuplicates, EarliestCopySurvivesInOrder) {
    struct Case {
        const char* names;
        const char* seeds;
        const char* expected;
        int removed;
    } cases[] = {
        {"AbaCa", "01020", "AbC", 2},  // A, B, A', C, A''
        {"", "", "", 0},
        {"A", "0", "A", 0},
        {"ABCD", "0000", "A", 3},
        {"ABab", "0101", "AB", 2},
    };
    for (const Case& c : cases) {
        TKvIconList list;
        for (std::size_t i = 0; c.names[i]; ++i) list.Add(named(std::string(1, c.names[i]).c_str(), c.seeds[i] - '0'));
        list.SetModified(false);
        int removed = -1;
        EXPECT_TRUE(list.RemoveDuplicates(removed));
        EXPECT_EQ(removed, c.removed) << c.names;
        EXPECT_EQ(names(list), c.expected) << c.names;
        EXPECT_EQ(list.Modified(), c.removed > 0);
    }
}

TEST(IconList, AddCopiesIsDeep) {
    TKvIconList source, copies;
    source.Add(named("A", 0));
    copies.AddCopies(source);
    copies.Items(0).DeleteImage(0);
    copies.Items(0).SetName("changed");
    EXPECT_EQ(source.Items(0).ImageCount(), 2);
    EXPECT_EQ(source.Items(0).Name(), "A");
}

// Adding or deleting an icon sets the list's Modified flag. Renaming item 0 sets IsModified but
// leaves Modified false, so IsModified also reflects the icons' own state.
TEST(IconList, ModifiedStateOfListAndIcons) {
    TKvIconList list;
    EXPECT_FALSE(list.IsModified());
    list.Add(named("A", 0));
    EXPECT_TRUE(list.Modified());
    list.SetModified(false);
    EXPECT_FALSE(list.IsModified());
    list.Items(0).SetName("B");
    EXPECT_TRUE(list.IsModified());
    EXPECT_FALSE(list.Modified());
    list.Delete(0);
    EXPECT_TRUE(list.Modified());
    EXPECT_EQ(list.Count(), 0);
}
