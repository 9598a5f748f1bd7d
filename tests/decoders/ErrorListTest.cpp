/*
 * Checks which entries an ErrorList keeps in memory and what Save writes or leaves alone on disk.
 * Tests that save under ErrorListFileName first make a temporary directory the working one, then
 * look at ErrorList.TXT in it. The order of those two objects matters: the second takes its path
 * from the first and is destroyed before it.
 */
#include "decoders/ErrorList.h"

#include "support/SpecialFiles.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

using namespace std::string_literals;

// 1005 entries go into 1000 places, so entries 0 to 4 are dropped and 5 becomes the oldest.
TEST(ErrorList, KeepsTheNewestThousandOldestFirst)
{
    ErrorList errors;
    for (int n = 0; n < 1005; ++n)
        errors.Add("entry " + std::to_string(n));
    // Must stop the test on a wrong size, because front() and back() of an empty list are
    // undefined.
    ASSERT_EQ(errors.Entries().size(), ErrorList::MaxEntries);
    EXPECT_EQ(errors.Entries().front(), "entry 5");
    EXPECT_EQ(errors.Entries()[1], "entry 6");
    EXPECT_EQ(errors.Entries().back(), "entry 1004");
}

// Tests the edge itself: with exactly 1000 entries nothing is lost yet, and one more drops exactly
// one.
TEST(ErrorList, TheThousandAndFirstDropsTheFirst)
{
    ErrorList errors;
    for (int n = 0; n < 1000; ++n)
        errors.Add(std::to_string(n));
    EXPECT_EQ(errors.Entries().front(), "0");
    errors.Add("new");
    EXPECT_EQ(errors.Entries().size(), 1000u);
    EXPECT_EQ(errors.Entries().front(), "1");
    EXPECT_EQ(errors.Entries().back(), "new");
}

// The two parts are joined with nothing between them, and an empty text leaves the marker alone.
TEST(ErrorList, MarkerAndTextMakeOneEntry)
{
    ErrorList errors;
    errors.Add("<ESC>", "[5H");
    errors.Add("<DLE>", "");
    EXPECT_EQ(errors.Entries(), (std::deque<std::string>{"<ESC>[5H", "<DLE>"}));
}

// Save puts CR LF after each entry and changes nothing inside it, so an entry that ends in a CR
// gives two CRs and an LF.
TEST(ErrorList, SavesEveryEntryUnchangedWithCrLf)
{
    TempDirectory dir;
    ScopedWorkingDirectory inDir(dir.Path());
    ErrorList errors;
    errors.Add("<ESC>[5H");
    errors.Add("<DLE>");
    errors.Add("<DLE>PLOT 10");
    errors.Add("<ESC>[12\r");  // a sequence ended by a CR
    // The s suffix keeps the whole literal; as a plain C string it would end at the zero byte.
    errors.Add("<ESC>\x1b\x00\xff\n"s);
    ASSERT_TRUE(errors.Save(ErrorListFileName));
    EXPECT_EQ(ReadWholeFile(dir.File("ErrorList.TXT")),
              "<ESC>[5H\r\n<DLE>\r\n<DLE>PLOT 10\r\n<ESC>[12\r\r\n<ESC>\x1b\x00\xff\n\r\n"s);
}

// An empty list is still written, or the errors of an earlier run would pass for those of this
// one.
TEST(ErrorList, EmptyListReplacesAnEarlierFileWithAnEmptyOne)
{
    TempDirectory dir;
    ScopedWorkingDirectory inDir(dir.Path());
    WriteWholeFile(dir.File("ErrorList.TXT"), "from an earlier run\r\n");
    ASSERT_TRUE(ErrorList().Save(ErrorListFileName));
    EXPECT_EQ(ReadWholeFile(dir.File("ErrorList.TXT")), "");
}

// The directory "missing" does not exist, so no file can be created in it. The entries stay in the
// list after the failure.
TEST(ErrorList, SaveThatCannotWriteReturnsFalse)
{
    TempDirectory dir;
    ErrorList errors;
    errors.Add("<ESC>c");
    EXPECT_FALSE(errors.Save(dir.File("missing").string() + "/ErrorList.TXT"));
    EXPECT_EQ(errors.Entries().size(), 1u);
}

// A device's rejected line can hold any bytes, an LF included: were the name
// followed somewhere else, the device would choose a line of that file.
TEST(ErrorList, AnythingButARegularFileOfThatNameIsLeftAlone)
{
    namespace fs = std::filesystem;
    // Make puts something in the place of the file, and Unchanged checks it after Save. Both get
    // the directory as an argument because each row runs in a new one.
    struct Case {
        const char* Kind;
        std::function<void(const TempDirectory&)> Make;
        std::function<void(const TempDirectory&)> Unchanged;
    };
    const auto elsewhere = [](const TempDirectory& dir) { return dir.File("elsewhere/precious.txt"); };
    const Case cases[] = {
        {"symlink to a file elsewhere",
         [&](const TempDirectory& dir) {
             fs::create_directory(dir.File("elsewhere"));
             WriteWholeFile(elsewhere(dir), "precious\n");
             fs::create_symlink(elsewhere(dir), dir.File("ErrorList.TXT"));
         },
         [&](const TempDirectory& dir) {
             EXPECT_EQ(ReadWholeFile(elsewhere(dir)), "precious\n");
             EXPECT_TRUE(fs::is_symlink(dir.File("ErrorList.TXT")));
         }},
        {"dangling symlink",
         [&](const TempDirectory& dir) {
             fs::create_directory(dir.File("elsewhere"));
             // The folder is there but the file is not, so a Save that followed the link would
             // create the file, and the check below would find it.
             fs::create_symlink(elsewhere(dir), dir.File("ErrorList.TXT"));
         },
         [&](const TempDirectory& dir) {
             EXPECT_FALSE(fs::exists(elsewhere(dir)));
             EXPECT_TRUE(fs::is_symlink(dir.File("ErrorList.TXT")));
         }},
        {"directory",
         [](const TempDirectory& dir) {
             fs::create_directory(dir.File("ErrorList.TXT"));
             WriteWholeFile(dir.File("ErrorList.TXT/inside"), "inside");
         },
         [](const TempDirectory& dir) {
             EXPECT_TRUE(fs::is_directory(dir.File("ErrorList.TXT")));
             EXPECT_EQ(ReadWholeFile(dir.File("ErrorList.TXT/inside")), "inside");
         }},
        {"FIFO", [](const TempDirectory& dir) { MakeFifo(dir.File("ErrorList.TXT")); },
         [](const TempDirectory& dir) { EXPECT_TRUE(fs::is_fifo(dir.File("ErrorList.TXT"))); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Kind);
        TempDirectory dir;
        ScopedWorkingDirectory inDir(dir.Path());
        c.Make(dir);
        ErrorList errors;
        errors.Add("<DLE>", "x\nroot::0:0::/:/bin/sh");
        // Save also has to return: a plain open of a FIFO for writing waits until a reader comes.
        EXPECT_FALSE(errors.Save(ErrorListFileName));
        c.Unchanged(dir);
    }
}

TEST(ErrorList, AFailedWriteLeavesTheEarlierFileWhole)
{
    TempDirectory dir;
    ScopedWorkingDirectory inDir(dir.Path());
    WriteWholeFile(dir.File("ErrorList.TXT"), "<ESC>[5H\r\n");
    // With their CR LF the entries take 10 times 10 and 90 times 11 bytes, 1090 in all, so the
    // limit of 100 is hit partway through the list.
    ErrorList errors;
    for (int n = 0; n < 100; ++n)
        errors.Add("<ESC>", "[" + std::to_string(n) + "X");
    {
        // Lives in a block of its own, so that it is gone before the results are checked.
        const ScopedFileSizeLimit fullDisk(100);
        EXPECT_FALSE(errors.Save(ErrorListFileName));
    }
    EXPECT_EQ(ReadWholeFile(dir.File("ErrorList.TXT")), "<ESC>[5H\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()), 1)
        << "the unfinished list is not left behind";
}

} // namespace
