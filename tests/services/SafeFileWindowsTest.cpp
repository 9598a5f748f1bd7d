/*
 * Checks SafeFile against the rules of Windows: attributes, reserved device names, reparse points
 * and the locking of a file. Each test works in its own TempDirectory and then examines contents,
 * attributes or the list of names there, since a refusal must also leave nothing behind. The link
 * test goes on only where MakeLink yields a true reparse point. The tests of own files call
 * MakeOwnFolder first, as the files they read, replace or lock lie in that folder.
 */
#include "services/SafeFile.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The order of a directory listing is unspecified, so callers compare the whole list only where a
// single name is expected, and otherwise its size.
std::vector<std::string> Names(const fs::path& dir)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    return names;
}

// A link as Windows makes one, a reparse point: false where the user may not
// make one (without developer mode), or where the system makes something
// else of it (Wine makes a Unix symlink, which Windows programs cannot see).
bool MakeLink(const fs::path& link, const fs::path& target, bool folder)
{
    // Windows keeps links to files and links to folders apart, and the kind has to be stated when
    // the link is made.
    const DWORD kind = folder ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0;
    if (!::CreateSymbolicLinkW(link.c_str(), target.c_str(), kind | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE))
        return false;
    const DWORD attributes = ::GetFileAttributesW(link.c_str());
    // The attributes are those of the link, not of its target. INVALID_FILE_ATTRIBUTES has all
    // bits set, so without the first test a failed query would pass for a reparse point.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

} // namespace

TEST(SafeFileOnWindows, ReplacingWritesANewFileOrTakesTheOldOnesPlaceAndLeavesNothingBeside)
{
    TempDirectory dir;
    const std::string list = dir.File("ErrorList.TXT").string();
    ASSERT_TRUE(SafeFile::ReplaceRegularFile(list, "first\r\n"));
    EXPECT_EQ(ReadWholeFile(list), "first\r\n");
    // The first call found no file and had to make one; this one has to take the place of an
    // existing file.
    ASSERT_TRUE(SafeFile::ReplaceRegularFile(list, "second\r\n"));
    EXPECT_EQ(ReadWholeFile(list), "second\r\n");
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"ErrorList.TXT"});
    // A hidden attribute stays with a file when it is renamed, so a list that came from a hidden
    // temporary file would vanish from the user's view. A failed query has all bits set and fails
    // here too.
    EXPECT_EQ(::GetFileAttributesW(fs::path(list).c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
}

TEST(SafeFileOnWindows, WhatIsNoFileOfOursToReplaceIsLeftAsItIs)
{
    struct Case {
        const char* Name;
        std::function<void(const fs::path&)> Make;
        // Runs after the refused replacement. For the read-only file it also clears the attribute
        // before the directory goes out of scope, because DeleteFile refuses a read-only file.
        std::function<void(const fs::path&)> Check;
    };
    const std::vector<Case> cases{
        {"a directory", [](const fs::path& p) { fs::create_directory(p); },
         [](const fs::path& p) { EXPECT_TRUE(fs::is_directory(p)); }},
        {"a read-only file",
         [](const fs::path& p) {
             WriteWholeFile(p, "kept");
             ::SetFileAttributesW(p.c_str(), FILE_ATTRIBUTE_READONLY);
         },
         [](const fs::path& p) {
             EXPECT_EQ(ReadWholeFile(p), "kept");
             ::SetFileAttributesW(p.c_str(), FILE_ATTRIBUTE_NORMAL);
         }},
    };
    for (const Case& c : cases) {
        TempDirectory dir;
        const fs::path list = dir.File("ErrorList.TXT");
        c.Make(list);
        EXPECT_FALSE(SafeFile::ReplaceRegularFile(list.string(), "new")) << c.Name;
        c.Check(list);
        // The refusal must not leave a temporary file beside the one that was there.
        EXPECT_EQ(Names(dir.Path()).size(), 1u) << c.Name;
    }
}

TEST(SafeFileOnWindows, DeviceNamesAreRefusedWithoutBeingOpened)
{
    // Opening a serial port would reset the board on it; NUL and the pipes
    // are no files either.
    TempDirectory dir;
    // Device names hold in either case and with an extension after them, hence "com7.txt" and
    // "nul.log" among the plain ones.
    for (const std::string name : {"COM1", "com7.txt", "NUL", "nul.log", "AUX", "LPT1", "\\\\.\\pipe\\quillmoor"}) {
        // The pipe is already a full path; the other names are put in the test directory, where a
        // folder in front must not make them pass for files.
        const std::string path = name.starts_with("\\\\") ? name : dir.File(name).string();
        const SafeFile::Opened created = SafeFile::CreateRegularForWriting(path);
        EXPECT_FALSE(created.File.IsOpen()) << name;
        EXPECT_EQ(created.Failure, "Not a regular file") << name;
        EXPECT_FALSE(SafeFile::OpenRegularForReading(path).File.IsOpen()) << name;
    }
    EXPECT_FALSE(SafeFile::ReplaceRegularFile(dir.File("CON").string(), "x"));
    // Neither a regular file under one of these names nor a temporary file for CON may have been
    // made.
    EXPECT_TRUE(Names(dir.Path()).empty());
}

TEST(SafeFileOnWindows, CreatingForWritingEmptiesAFileAndReadingGivesItsSize)
{
    TempDirectory dir;
    const fs::path log = dir.File("session.log");
    WriteWholeFile(log, "old text");
    {
        // Held in a block of its own so that it is gone before the file is opened for writing,
        // since Windows can refuse a second open while the first lasts.
        SafeFile::Opened read = SafeFile::OpenRegularForReading(log.string());
        ASSERT_TRUE(read.File.IsOpen()) << read.Failure;
        EXPECT_EQ(read.Size, 8u);
        std::string bytes(16, '\0');
        // The buffer has room for 16 bytes, but the result counts the 8 that the file held.
        EXPECT_EQ(read.File.ReadSome(bytes), 8);
    }
    SafeFile::Opened written = SafeFile::CreateRegularForWriting(log.string());
    ASSERT_TRUE(written.File.IsOpen()) << written.Failure;
    // The length is given because the first byte is a null and would end the string at once. The
    // bytes must arrive untranslated: text mode would turn "\n" into "\r\n" and leave 5 bytes
    // instead of 4.
    EXPECT_TRUE(written.File.WriteAll(std::string("\x00\xff\r\n", 4)));
    EXPECT_TRUE(written.File.Close());
    EXPECT_EQ(ReadWholeFile(log), std::string("\x00\xff\r\n", 4));

    const SafeFile::Opened folder = SafeFile::CreateRegularForWriting(dir.Path().string());
    EXPECT_FALSE(folder.File.IsOpen());
    // Asks only that some reason is given, not for its wording.
    EXPECT_FALSE(folder.Failure.empty());
}

TEST(SafeFileOnWindows, TheOwnFolderIsMadeOnTheWayAndItsFileReadAndReplaced)
{
    TempDirectory dir;
    const std::string own = (dir.Path() / "AppData" / "Local" / "Quillmoor").string();
    ASSERT_TRUE(SafeFile::MakeOwnFolder(own));
    // The folder exists by now, and asking for it again must still succeed.
    ASSERT_TRUE(SafeFile::MakeOwnFolder(own));
    ASSERT_TRUE(SafeFile::ReplaceOwnFile(own, "connect-answers", "COM3:115200\n"));
    SafeFile::Opened read = SafeFile::OpenOwnFileForReading(own, "connect-answers");
    ASSERT_TRUE(read.File.IsOpen()) << read.Failure;
    // "COM3:" is 5 bytes, "115200" is 6 and the newline 1, together 12.
    EXPECT_EQ(read.Size, 12u);
    // A regular file has this name, so no folder can be made of it.
    EXPECT_FALSE(SafeFile::MakeOwnFolder((fs::path(own) / "connect-answers").string()));
}

TEST(SafeFileOnWindows, LinksInTheOwnFolderAreNotFollowed)
{
    TempDirectory dir;
    const fs::path own = dir.File("Quillmoor");
    const fs::path elsewhere = dir.File("elsewhere");
    ASSERT_TRUE(SafeFile::MakeOwnFolder(own.string()));
    fs::create_directory(elsewhere);
    WriteWholeFile(elsewhere / "connect-answers", "secret\n");
    // Skipping ends the whole test, so the linked folder further down goes unchecked there as
    // well.
    if (!MakeLink(own / "connect-answers", elsewhere / "connect-answers", false))
        GTEST_SKIP() << "no link to be made here that Windows programs see as one (Wine's are Unix symlinks)";
    EXPECT_FALSE(SafeFile::OpenOwnFileForReading(own.string(), "connect-answers").File.IsOpen());
    EXPECT_FALSE(SafeFile::ReplaceOwnFile(own.string(), "connect-answers", "COM3:9600\n"));
    EXPECT_EQ(ReadWholeFile(elsewhere / "connect-answers"), "secret\n");

    const fs::path linkedFolder = dir.File("Linked");
    // No skip here: the link to a file was made above, so links are possible and a failure is a
    // real one.
    ASSERT_TRUE(MakeLink(linkedFolder, elsewhere, true));
    EXPECT_FALSE(SafeFile::MakeOwnFolder(linkedFolder.string()));
    // The folder behind the link holds a file of this name, which would be overwritten if the link
    // were followed.
    EXPECT_FALSE(SafeFile::ReplaceOwnFile(linkedFolder.string(), "connect-answers", "COM3:9600\n"));
    EXPECT_EQ(ReadWholeFile(elsewhere / "connect-answers"), "secret\n");
}

TEST(SafeFileOnWindows, AnOwnFileIsLockedForOneHolderAtATime)
{
    TempDirectory dir;
    const std::string own = dir.File("Quillmoor").string();
    ASSERT_TRUE(SafeFile::MakeOwnFolder(own));
    // The lock lasts as long as this object holds the file open. With no other holder, a time of
    // zero is enough to get it.
    SafeFile::OpenFile first = SafeFile::LockOwnFile(own, "connect-answers.lock", std::chrono::milliseconds(0));
    ASSERT_TRUE(first.IsOpen());
    // Both attempts come from the same process, so the lock has to keep out a second opening and
    // not just another process.
    EXPECT_FALSE(SafeFile::LockOwnFile(own, "connect-answers.lock", std::chrono::milliseconds(30)).IsOpen());
    EXPECT_TRUE(first.Close());
    // Closing alone gives the lock up, even though the first object still exists.
    EXPECT_TRUE(SafeFile::LockOwnFile(own, "connect-answers.lock", std::chrono::milliseconds(0)).IsOpen());
}
