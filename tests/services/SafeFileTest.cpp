#include "services/SafeFile.h"

#include "support/SpecialFiles.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace {

namespace fs = std::filesystem;

// A name on the desktop that is not a regular file, and why it is refused.
struct OddName {
    const char* Kind;
    std::function<fs::path(const TempDirectory&)> Make;
    const char* Failure;
};

const std::array OddNames{
    OddName{"directory", [](const TempDirectory& dir) {
                fs::create_directory(dir.File("name"));
                return dir.File("name");
            },
            "Is a directory"},
    // Without anyone at its other end: an open that waited would never return.
    OddName{"FIFO", [](const TempDirectory& dir) {
                MakeFifo(dir.File("name"));
                return dir.File("name");
            },
            "Not a regular file"},
    OddName{"device", [](const TempDirectory&) { return fs::path("/dev/null"); }, "Not a regular file"},
    OddName{"missing folder", [](const TempDirectory& dir) { return dir.File("no/such/name"); },
            "No such file or directory"},
};

TEST(SafeFile, OnlyRegularFilesAreReadOrWritten)
{
    for (const OddName& odd : OddNames) {
        TempDirectory dir;
        const fs::path path = odd.Make(dir);
        const fs::file_status before = fs::status(path);
        SafeFile::Opened reading = SafeFile::OpenRegularForReading(path.string());
        SafeFile::Opened writing = SafeFile::CreateRegularForWriting(path.string());
        EXPECT_FALSE(reading.File.IsOpen()) << odd.Kind;
        EXPECT_FALSE(writing.File.IsOpen()) << odd.Kind;
        EXPECT_EQ(reading.Failure, odd.Failure) << odd.Kind;
        EXPECT_EQ(writing.Failure, odd.Failure) << odd.Kind;
        EXPECT_EQ(fs::status(path).type(), before.type()) << odd.Kind << " left as it was";
    }
}

TEST(SafeFile, ReadsARegularFileAndKnowsItsSize)
{
    TempDirectory dir;
    WriteWholeFile(dir.File("text"), "line one\nline two\n");
    SafeFile::Opened opened = SafeFile::OpenRegularForReading(dir.File("text").string());
    ASSERT_TRUE(opened.File.IsOpen()) << opened.Failure;
    EXPECT_EQ(opened.Size, 18u);
    std::array<char, 8> block{};
    EXPECT_EQ(opened.File.ReadSome(block), 8);
    EXPECT_EQ(std::string(block.data(), 8), "line one");
}

TEST(SafeFile, WritingEmptiesAnExistingFileOrMakesANewOne)
{
    TempDirectory dir;
    WriteWholeFile(dir.File("old"), "old contents");
    for (const char* name : {"old", "new"}) {
        SafeFile::Opened opened = SafeFile::CreateRegularForWriting(dir.File(name).string());
        ASSERT_TRUE(opened.File.IsOpen()) << name << ": " << opened.Failure;
        EXPECT_TRUE(opened.File.WriteAll("fresh"));
        EXPECT_TRUE(opened.File.Close());
        EXPECT_EQ(ReadWholeFile(dir.File(name)), "fresh") << name;
    }
}

TEST(SafeFile, ReplacingKeepsTheFilesPermissionsAndLeavesNoTemporaryFile)
{
    TempDirectory dir;
    WriteWholeFile(dir.File("list"), "old");
    fs::permissions(dir.File("list"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(SafeFile::ReplaceRegularFile(dir.File("list").string(), "new"));
    EXPECT_EQ(ReadWholeFile(dir.File("list")), "new");
    EXPECT_EQ(fs::status(dir.File("list")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

TEST(SafeFile, AReadOnlyFileIsNotReplaced)
{
    if (PermissionsAreIgnored())
        GTEST_SKIP() << "running as root, which may write any file";
    TempDirectory dir;
    WriteWholeFile(dir.File("list"), "kept");
    fs::permissions(dir.File("list"), fs::perms::owner_read);
    EXPECT_FALSE(SafeFile::ReplaceRegularFile(dir.File("list").string(), "new"));
    EXPECT_EQ(ReadWholeFile(dir.File("list")), "kept");
}

} // namespace
