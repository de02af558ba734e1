/*
 * Tests the package import done by TPublishThread, end to end and through its helpers. runImport
 * records every progress report as "percent text" and every registered library as "folder|file",
 * then runs the import through Execute. The tests check that each chosen entry is written as its
 * slice of the decompressed stream into a folder made from its category, that repeated imports
 * number their names, and that MakeLibraryPath keeps hostile paths inside the library folder. They
 * also check that every failure or stop leaves no partly written file, that modes follow the
 * umask, how decompression progress is scaled, and that nothing of the stream appears in the
 * temporary folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "PackageFixture.h"
#include "core/Gbk.h"
#include "package/PublishThread.h"

namespace fs = std::filesystem;
using namespace glyphary;
using packagetest::Entry;

namespace {

// What one import run produced, filled in by the callbacks in runImport.
struct Import {
    bool ok;
    std::string error;
    std::vector<std::string> messages;    // "percent text"
    std::vector<std::string> registered;  // "folder path|file"
};

// The callbacks capture result by reference, and Execute's return value is the outcome, so result
// holds every report once Execute returns.
Import runImport(const std::string& package, std::vector<int> chosen, const std::string& library) {
    TPublishIconLibrary spl(package);
    Import result{};
    TPublishCallbacks callbacks;
    callbacks.Progress = [&](const std::string& text, int percent) {
        result.messages.push_back(std::to_string(percent) + " " + text);
    };
    callbacks.Register = [&](const std::string& folder, const std::string& file) {
        result.registered.push_back(folder + "|" + file);
    };
    // chosen holds indices into the package's entries.
    TPublishThread worker(spl, std::move(chosen), library, callbacks);
    result.ok = worker.Execute();
    result.error = worker.LastError();
    return result;
}

// Gives sorted paths relative to folder, of regular files only, so empty folders do not count. A
// missing folder gives an empty list.
std::vector<std::string> filesBelow(const fs::path& folder) {
    std::vector<std::string> files;
    if (!fs::exists(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), folder).string());
    std::sort(files.begin(), files.end());
    return files;
}

// The second file name is a Windows path with an upper-case extension; the first test expects it
// written as "Tools/Two.icl", with the folder part dropped and the extension lower-cased.
std::vector<Entry> threeLibraries() {
    return {{"\\Tools", "One", "a", "one.icl", 1, packagetest::noise(5000, 1)},
            {"\\Tools", "Two", "b", "C:\\pack\\Two.ICL", 2, packagetest::noise(7000, 2)},
            {"\\Tools", "Three", "c", "three.icl", 3, packagetest::noise(3000, 3)}};
}

}  // namespace

TEST(PackageImport, OnlyTheChosenLibraryIsWrittenAsItsSliceOfTheStream) {
    testsupport::TempDir dir;
    const auto entries = threeLibraries();
    const std::string package = packagetest::writePackage(dir, "p.spl", "Pack", entries);
    const std::string library = dir.file("home/Library");

    // Entry 1's data starts 5000 bytes into the stream, after entry 0's data, so the file must
    // hold exactly those 7000 bytes.
    Import run = runImport(package, {1}, library);
    ASSERT_TRUE(run.ok) << run.error;
    EXPECT_EQ(filesBelow(library), std::vector<std::string>{"Tools/Two.icl"});
    EXPECT_EQ(testsupport::readFile(library + "/Tools/Two.icl"), entries[1].data);
    // The registration pairs the raw category with the path actually written.
    EXPECT_EQ(run.registered, std::vector<std::string>{"\\Tools|" + library + "/Tools/Two.icl"});
    EXPECT_EQ(run.messages.front(), "0 开始解压缩发行库...");
    EXPECT_NE(std::find(run.messages.begin(), run.messages.end(), "70 解压缩发行库完成"), run.messages.end());
    EXPECT_NE(std::find(run.messages.begin(), run.messages.end(), "90 图标库 [Two] 已经导入"), run.messages.end());
    EXPECT_EQ(run.messages.back(), "100 晶墨发行库 [Pack] 已经被导入");
    // Decompression reports stay within the first 70 percent; importing the library is reported at
    // 90 and the end at 100.
    for (const std::string& m : run.messages)
        if (m.ends_with("解压缩发行库...")) {
            EXPECT_LE(std::stoi(m), 70) << m;
        }
}

TEST(PackageImport, ImportingThreeTimesNumbersTheNamesAndSkipsEmptyLibraries) {
    testsupport::TempDir dir;
    std::vector<Entry> entries = {{"\\", "Name", "a", "name.icl", 1, packagetest::noise(100, 4)},
                                  {"\\", "Empty", "b", "empty.icl", 0, {}}};
    const std::string package = packagetest::writePackage(dir, "p.spl", "P", entries);
    const std::string library = dir.file("Library");
    // Each run finds the name taken and appends a digit to the last name it tried: "name" is
    // taken, so "name1"; on the third run "name1" is taken too, giving "name12".
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(runImport(package, {0, 1}, library).ok);
    EXPECT_EQ(filesBelow(library), (std::vector<std::string>{"name.icl", "name1.icl", "name12.icl"}))
        << "the single-backslash category is the Library folder itself; size 0 writes nothing";
}

TEST(PackageImport, HostileCategoriesAndFileNamesStayInsideTheLibraryFolder) {
    testsupport::TempDir dir;
    const std::string library = dir.file("home/Library");
    struct Case {
        std::string category, fileName, expected;
    } cases[] = {
        {"\\..\\..\\outside", "x.icl", "outside/x.icl"},
        {"/etc", "../../../evil.icl", "etc/evil.icl"},
        {"C:\\Windows\\..", "C:\\Windows\\system32\\lib.dll", "Windows/lib.icl"},
        {"\\a\\.\\b", "..", "a/b/Lib.icl"},
        {"\\", "D:..\\..\\", "Lib.icl"},
        {"\\c\x01trl", "\\\\server\\share\\s.icl", "ctrl/s.icl"},
    };
    for (const Case& c : cases) {
        TPublishLibraryItem entry{c.category, "Lib", "", c.fileName, 1, 10};
        std::string error;
        const std::string path = MakeLibraryPath(entry, library, error);
        EXPECT_EQ(path, library + "/" + c.expected) << c.category << " " << c.fileName << " " << error;
    }
    // MakeLibraryPath creates the folders of the path but no file.
    EXPECT_EQ(filesBelow(dir.path()), std::vector<std::string>{}) << "only folders were made";

    // The same rules hold for a full import: the category becomes the library folder itself, and
    // the file lands there.
    std::vector<Entry> entries = {{"\\..\\..", "Evil", "e", "..\\..\\..\\evil.icl", 1, packagetest::noise(50, 5)}};
    const std::string package = packagetest::writePackage(dir, "p.spl", "P", entries);
    ASSERT_TRUE(runImport(package, {0}, library).ok);
    EXPECT_EQ(filesBelow(dir.file("home")), std::vector<std::string>{"Library/evil.icl"});
}

TEST(PackageImport, CategoriesAndNamesAreGbkAndBecomeUtf8) {
    testsupport::TempDir dir;
    // The package stores texts in GBK, so they are converted here to stand for what a package
    // holds.
    TPublishLibraryItem entry{utf8ToGbk("\\图标"), utf8ToGbk("名"), "", utf8ToGbk("库.icl"), 1, 1};
    std::string error;
    EXPECT_EQ(MakeLibraryPath(entry, dir.file("L"), error), dir.file("L") + "/图标/库.icl");
}

TEST(PackageImport, AFolderThatCannotBeMadeFailsTheImport) {
    testsupport::TempDir dir;
    // A regular file named "blocker" stands where a folder must be made.
    testsupport::writeFile(dir.path() / "blocker", {'x'});
    std::vector<Entry> entries = {{"\\blocker\\sub", "L", "c", "l.icl", 1, packagetest::noise(10, 6)}};
    const std::string package = packagetest::writePackage(dir, "p.spl", "P", entries);
    Import run = runImport(package, {0}, dir.path().string());
    EXPECT_FALSE(run.ok);
    // The error names the folder that could not be made, not the deeper "sub" path.
    EXPECT_EQ(run.error, "创建目录 " + dir.file("blocker") + " 失败");
    EXPECT_EQ(run.messages.back(), "70 导入图标库失败");
}

TEST(PackageImport, DamagedStreamsFailWithoutHalfWrittenLibraries) {
    testsupport::TempDir dir;
    const auto entries = threeLibraries();
    const std::string package = packagetest::writePackage(dir, "p.spl", "P", entries);
    auto bytes = testsupport::readFile(package);
    TPublishIconLibrary spl(package);
    std::uint64_t headerSize = 0;
    // headerSize is where the compressed stream starts in the file.
    ASSERT_TRUE(spl.ReadHeader(headerSize));

    // Cut in the middle of the stream, inside the second library's data: the first is complete
    // and stays, the second fails.
    auto cut = bytes;
    // With data sizes 5000, 7000 and 3000, the middle of the 15000 decompressed bytes is 7500,
    // inside the second library; noise compresses little, so the cut falls about there.
    cut.resize(headerSize + (bytes.size() - headerSize) / 2);
    testsupport::writeFile(dir.path() / "cut.spl", cut);
    Import truncated = runImport(dir.file("cut.spl"), {0, 1, 2}, dir.file("L1"));
    EXPECT_FALSE(truncated.ok);
    EXPECT_EQ(truncated.messages.back(), "70 导入图标库失败");
    EXPECT_EQ(filesBelow(dir.file("L1")), (std::vector<std::string>{"Tools/one.icl"})) << "no partial file is left";
    EXPECT_EQ(truncated.registered.size(), 1u);

    // Garbage where the stream starts.
    auto garbage = bytes;
    // The stream start is replaced, so the decompressor refuses at once, before any folder is
    // made.
    for (std::size_t i = headerSize; i < garbage.size(); ++i) garbage[i] = static_cast<std::uint8_t>(i * 7);
    testsupport::writeFile(dir.path() / "garbage.spl", garbage);
    Import broken = runImport(dir.file("garbage.spl"), {0, 1, 2}, dir.file("L2"));
    EXPECT_FALSE(broken.ok);
    EXPECT_EQ(broken.error, "LZW 解压缩失败");
    EXPECT_EQ(broken.messages.back(), "0 解压缩文件失败");
    EXPECT_FALSE(fs::exists(dir.file("L2")));

    auto notPackage = bytes;
    // Byte 2 is the low byte of the version word; 36 makes the header refuse the package, so the
    // import reports only one message.
    notPackage[2] = 36;
    testsupport::writeFile(dir.path() / "v36.spl", notPackage);
    Import refused = runImport(dir.file("v36.spl"), {0}, dir.file("L3"));
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.messages, std::vector<std::string>{"0 此文件不是晶墨发行库"});
}

TEST(PackageImport, StopEndsTheImportInEveryStep) {
    testsupport::TempDir dir;
    std::vector<Entry> entries = threeLibraries();
    // At 4 MiB, decompression reports progress several times and copying this entry takes more
    // than one chunk.
    entries[1].data = packagetest::noise(4 << 20, 7);  // larger than one copy chunk
    const std::string package = packagetest::writePackage(dir, "p.spl", "P", entries);
    struct Case {
        std::string stopAt;  // the progress text on which the stop is requested
        std::string error, lastMessage;
        std::vector<std::string> files;
    } cases[] = {
        {"开始解压缩发行库...", "解压缩线程已终止", "0 解压缩文件失败", {}},
        {"解压缩发行库...", "解压缩线程已终止", "0 解压缩文件失败", {}},
        {"图标库 [One] 已经导入", "导入线程已终止", "70 导入图标库失败", {"Tools/one.icl"}},
    };
    for (const Case& c : cases) {
        // The case's index, from pointer difference, gives each case its own library folder L0, L1
        // or L2.
        const std::string library = dir.file("L" + std::to_string(&c - cases));
        TPublishIconLibrary spl(package);
        std::vector<std::string> messages;
        TPublishCallbacks callbacks;
        // The callback needs the worker, which exists only after the callbacks are built, so its
        // address is filled in afterwards.
        TPublishThread* self = nullptr;
        callbacks.Progress = [&](const std::string& text, int percent) {
            messages.push_back(std::to_string(percent) + " " + text);
            // The comparison is exact, so the second case matches only the reports made during
            // decompression, not the opening one.
            if (text == c.stopAt) self->Stop();
        };
        TPublishThread worker(spl, {0, 1, 2}, library, callbacks);
        self = &worker;
        worker.Start();
        worker.WaitFor();
        EXPECT_EQ(worker.LastError(), c.error) << c.stopAt;
        EXPECT_EQ(messages.back(), c.lastMessage) << c.stopAt;
        EXPECT_EQ(filesBelow(library), c.files) << c.stopAt << ": no partly written library is left";
    }
}

TEST(PackageImport, LibrariesAndFoldersGetTheUsualModesLessTheUmask) {
    testsupport::TempDir dir;
    std::vector<Entry> entries = {{"\\Sub", "L", "c", "l.icl", 1, packagetest::noise(100, 8)}};
    const std::string package = packagetest::writePackage(dir, "p.spl", "P", entries);
    // With umask 027, folders get 0777 less 027, which is 0750, and files 0666 less 027, which is
    // 0640. The umask is restored before any assertion can end the test.
    const mode_t previous = ::umask(027);
    Import run = runImport(package, {0}, dir.file("L"));
    ::umask(previous);
    ASSERT_TRUE(run.ok) << run.error;
    EXPECT_EQ(fs::status(dir.file("L/Sub")).permissions(), fs::perms(0750));
    EXPECT_EQ(fs::status(dir.file("L/Sub/l.icl")).permissions(), fs::perms(0640));
}

TEST(PackageImport, DecompressionProgressStaysWithinItsShareForAnySize) {
    constexpr std::int64_t mb = 1 << 20;
    struct Case {
        std::int64_t received, total;
        int percent;
    } cases[] = {{0, 100, 0},
                 {50, 100, 35},
                 {100, 100, 70},
                 {61 * mb, 62 * mb, 68},
                 {31 * mb, 62 * mb, 35},
                 {3000 * mb, 4000 * mb, 52},
                 {0, 0, 70}};
    // Decompression takes 70 percent, cut down to a whole number: 61 of 62 MiB gives 68.87, so 68;
    // 3000 of 4000 MiB gives 52.5, so 52, with sizes past the 32-bit range; a total of 0 counts as
    // finished, 70.
    for (const Case& c : cases) EXPECT_EQ(DecompressionPercent(c.received, c.total), c.percent) << c.received;
}

// However the import ends, Ctrl-C included, nothing of it stays in the temporary folder: the
// decompressed stream never has a name there.
TEST(PackageImport, TheDecompressedStreamNeverHasANameInTheTemporaryFolder) {
    // TMPDIR is pointed at a fresh folder, and the Progress callback lists that folder at every
    // report, so any named file there during the import would be seen.
    testsupport::TempDir dir;
    const std::string package = packagetest::writePackage(dir, "p.spl", "Pack", threeLibraries());
    const fs::path temporary = dir.path() / "tmp";
    fs::create_directories(temporary);
    const char* before = std::getenv("TMPDIR");
    const std::string saved = before ? before : "";
    ::setenv("TMPDIR", temporary.c_str(), 1);
    TPublishIconLibrary spl(package);
    std::vector<std::string> seen;  // what the folder held at each report
    TPublishCallbacks callbacks;
    callbacks.Progress = [&](const std::string&, int) {
        for (const auto& entry : fs::directory_iterator(temporary)) seen.push_back(entry.path().filename().string());
    };
    TPublishThread worker(spl, {0, 1, 2}, dir.file("Library"), callbacks);
    const bool ok = worker.Execute();
    // A TMPDIR that was unset before is unset again, not set to an empty value.
    before ? ::setenv("TMPDIR", saved.c_str(), 1) : ::unsetenv("TMPDIR");
    EXPECT_TRUE(ok) << worker.LastError();
    EXPECT_EQ(seen, std::vector<std::string>{});
}
