// Files that claim far more than they hold are refused quickly, with the format's failure text,
// and leave the destination as it was; files that share a little are still read.
#include <gtest/gtest.h>

#include "core/Icl.h"
#include "core/IcoReader.h"
#include "core/PeResources.h"
#include "support/HostileFiles.h"
#include "support/IconFixtures.h"

using namespace glyphary;
using namespace testsupport;

namespace {

// A list holding one icon already, which a refused file must leave alone.
TKvIconList listWithOneIcon() {
    TKvIconList list;
    list.Add(std::make_unique<TKvIcon>(makeIcon({{16, 16, 4}})));
    return list;
}

}  // namespace

TEST(HostileInputs, OverlappingResourceDirectoriesAreRefused) {
    for (PeChainEnd end : {PeChainEnd::SubDirectory, PeChainEnd::UnmappedData, PeChainEnd::EmptyGroup}) {
        SCOPED_TRACE(static_cast<int>(end));
        const auto file = peOverlappingDirectories(6000, end);
        TPeResourceReader reader;
        EXPECT_FALSE(reader.OpenMemory(file));
        EXPECT_EQ(reader.LastError(), "没找到PE文件的资源");
        EXPECT_TRUE(reader.IconGroups().empty());

        TKvIconList list = listWithOneIcon();
        TKvIcl library;
        int added = -1;
        EXPECT_FALSE(library.LoadFromData(file, "x.dll", list, added));
        EXPECT_EQ(added, 0);
        EXPECT_EQ(list.Count(), 1);
    }
}

TEST(HostileInputs, GroupTablesSharedBeyondTheFilesSizeAreRefused) {
    const auto tiny = iconBlock(1, 1, 1);
    struct Case {
        std::uint32_t groups, ids;
        bool read;
    } cases[] = {
        {2, 3, true},       // two icons naming the same images: a little sharing is fine
        {64, 4096, false},  // 262,144 entries from one table of 57 KB
        {2, 65535, false},  // one 56-byte image named 131,070 times
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.groups);
        TKvIconList list = listWithOneIcon();
        TKvIcl library;
        int added = -1;
        EXPECT_EQ(library.LoadFromData(iclSharedGroupTable(c.groups, c.ids, tiny), "x.icl", list, added), c.read);
        if (c.read) {
            EXPECT_EQ(added, static_cast<int>(c.groups));
            EXPECT_EQ(list.Items(1).ImageCount(), static_cast<int>(c.ids));
        } else {
            EXPECT_EQ(library.LastError(), "The file is not icon library");
            EXPECT_EQ(added, 0);
            EXPECT_EQ(list.Count(), 1);
        }
    }
}

TEST(HostileInputs, IcoEntriesNamingOneBlockManyTimesAreRefused) {
    const auto block = iconBlock(64, 64, 32);
    struct Case {
        std::uint32_t entries;
        bool read;
    } cases[] = {{2, true}, {4096, false}};
    for (const Case& c : cases) {
        TKvIconList list;
        int added = -1;
        std::string error;
        EXPECT_EQ(ReadIcoData(icoEntriesOnOneBlock(c.entries, block), "x", list, added, error), c.read);
        EXPECT_EQ(added, c.read ? 1 : 0);
        if (!c.read) {
            EXPECT_EQ(error, "此文件不是图标文件.");
        }
    }
}
