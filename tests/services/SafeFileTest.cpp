/*
 * Checks SafeFile against a POSIX file system: what it opens, creates and replaces, and what it
 * refuses to touch. The tests set up files in a TempDirectory, call SafeFile by path, and then
 * look at the disk by other means, so that a wrong side effect shows even where the returned value
 * is right. A refused open comes back as a File that is not open, with the reason in Failure; the
 * replacing and folder-making calls answer with a bool. Symlinks are the finer point: one in place
 * of an own folder, an own file or an unchosen file is refused, while one higher up the path to an
 * own folder is followed.
 */
#include "services/SafeFile.h"

#include "support/AsNobody.h"
#include "support/SpecialFiles.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace {

namespace fs = std::filesystem;

// A name on the desktop that is not a regular file, and why it is refused.
struct OddName {
    // Printed beside a failed expectation, to tell which turn of the loop it came from.
    const char* Kind;
    // Puts the odd thing in the given directory and returns the path to open; the device ignores
    // the directory.
    std::function<fs::path(const TempDirectory&)> Make;
    // The exact text expected in Opened::Failure, the same from all three ways of opening.
    const char* Failure;
};

// The last case lacks a folder on the way rather than just the file, because the two creating
// calls would make a file that is merely absent and so succeed.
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
        // Taken before the calls, so that a FIFO or directory swapped for a regular file shows as
        // a changed type. For the missing folder it is not_found, which must still hold
        // afterwards.
        const fs::file_status before = fs::status(path);
        SafeFile::Opened reading = SafeFile::OpenRegularForReading(path.string());
        SafeFile::Opened writing = SafeFile::CreateRegularForWriting(path.string());
        SafeFile::Opened unchosen = SafeFile::CreateUnchosenForWriting(path.string());
        EXPECT_FALSE(reading.File.IsOpen()) << odd.Kind;
        EXPECT_FALSE(writing.File.IsOpen()) << odd.Kind;
        EXPECT_FALSE(unchosen.File.IsOpen()) << odd.Kind;
        EXPECT_EQ(reading.Failure, odd.Failure) << odd.Kind;
        EXPECT_EQ(writing.Failure, odd.Failure) << odd.Kind;
        EXPECT_EQ(unchosen.Failure, odd.Failure) << odd.Kind;
        EXPECT_EQ(fs::status(path).type(), before.type()) << odd.Kind << " left as it was";
    }
}

TEST(SafeFile, ReadsARegularFileAndKnowsItsSize)
{
    TempDirectory dir;
    WriteWholeFile(dir.File("text"), "line one\nline two\n");
    SafeFile::Opened opened = SafeFile::OpenRegularForReading(dir.File("text").string());
    ASSERT_TRUE(opened.File.IsOpen()) << opened.Failure;
    // Two lines of 8 letters and a newline make 2 * 9 = 18 bytes. The size is known from the
    // opening, before anything is read.
    EXPECT_EQ(opened.Size, 18u);
    // Smaller than the file, so the read has to stop at 8 of the 18 bytes.
    std::array<char, 8> block{};
    EXPECT_EQ(opened.File.ReadSome(block), 8);
    // The block has no terminating null, so the length must be given.
    EXPECT_EQ(std::string(block.data(), 8), "line one");
}

TEST(SafeFile, WritingEmptiesAnExistingFileOrMakesANewOne)
{
    TempDirectory dir;
    WriteWholeFile(dir.File("old"), "old contents");
    // The old contents are longer than the new on purpose: writing 5 bytes over 12 without
    // emptying the file first would leave "freshontents".
    for (const char* name : {"old", "new"}) {
        SafeFile::Opened opened = SafeFile::CreateRegularForWriting(dir.File(name).string());
        ASSERT_TRUE(opened.File.IsOpen()) << name << ": " << opened.Failure;
        EXPECT_TRUE(opened.File.WriteAll("fresh"));
        EXPECT_TRUE(opened.File.Close());
        EXPECT_EQ(ReadWholeFile(dir.File(name)), "fresh") << name;
    }
}

TEST(SafeFile, AFileNobodyChoseIsMadeOrEmptiedButNeverReachedThroughASymlink)
{
    TempDirectory dir;
    WriteWholeFile(dir.File("target"), "kept");
    fs::create_symlink(dir.File("target"), dir.File("link"));
    // The two links catch different mistakes. Following "link" would empty the target, while
    // following "dangling" would create the file "missing".
    fs::create_symlink(dir.File("missing"), dir.File("dangling"));
    for (const char* name : {"link", "dangling"}) {
        const SafeFile::Opened opened = SafeFile::CreateUnchosenForWriting(dir.File(name).string());
        EXPECT_FALSE(opened.File.IsOpen()) << name;
        EXPECT_EQ(opened.Failure, "Not a regular file") << name;
    }
    EXPECT_EQ(ReadWholeFile(dir.File("target")), "kept");
    EXPECT_FALSE(fs::exists(dir.File("missing")));
    WriteWholeFile(dir.File("old"), "old contents");
    // The same call works on these names, which shows that the refusals above come from the
    // symlinks and not from the directory.
    for (const char* name : {"old", "new"}) {
        SafeFile::Opened opened = SafeFile::CreateUnchosenForWriting(dir.File(name).string());
        ASSERT_TRUE(opened.File.IsOpen()) << name << ": " << opened.Failure;
        EXPECT_TRUE(opened.File.WriteAll("fresh"));
        opened.File.Close();
        EXPECT_EQ(ReadWholeFile(dir.File(name)), "fresh") << name;
    }
}

TEST(SafeFile, ReplacingKeepsTheFilesPermissionsAndLeavesNoTemporaryFile)
{
    TempDirectory dir;
    WriteWholeFile(dir.File("list"), "old");
    // Mode 0640 is neither 0600 nor 0644, the modes a new file commonly gets, so a replacement
    // that did not take over the old file's mode would show.
    fs::permissions(dir.File("list"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(SafeFile::ReplaceRegularFile(dir.File("list").string(), "new"));
    EXPECT_EQ(ReadWholeFile(dir.File("list")), "new");
    EXPECT_EQ(fs::status(dir.File("list")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // Counts entries instead of looking for a name, so a temporary file left under any name makes
    // it 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

// The file's own bits decide, for root as for anyone: the system would let
// root write a file its owner made read-only. A file of another user is
// made only where the test runs as root.
TEST(SafeFile, AFileIsReplacedOnlyWhereItsOwnBitsLetThisUserWriteIt)
{
    using enum fs::perms;
    // For the owner only the owner's bits count, so mode 0460 is refused although the group may
    // write. The files given to Nobody are judged by the others' bits: 0664 lets others only read
    // and is refused, 0606 lets them write and is replaced. Every mode keeps owner_read, so that
    // the contents can be read back below.
    const struct {
        const char* Name;
        fs::perms Mode;
        bool AnotherUsers;
        bool Replaced;
    } cases[] = {
        {"ReadOnly", owner_read, false, false},
        {"ReadOnlyForEveryone", owner_read | group_read | others_read, false, false},
        {"WritableByItsOwner", owner_read | owner_write, false, true},
        {"WritableOnlyByItsGroup", owner_read | group_read | group_write, false, false},
        {"AnotherUsersFile", owner_read | owner_write | group_read | group_write | others_read, true, false},
        {"WritableByEveryone", owner_read | owner_write | others_read | others_write, true, true},
    };
    // One takes a whole path, the other a folder and a name; both must decide alike.
    const std::function<bool(const TempDirectory&)> replacers[] = {
        [](const TempDirectory& dir) { return SafeFile::ReplaceRegularFile(dir.File("list").string(), "new"); },
        [](const TempDirectory& dir) { return SafeFile::ReplaceOwnFile(dir.Path().string(), "list", "new"); },
    };
    for (const auto& c : cases) {
        // Giving a file away takes root, so an ordinary user's run passes over these two cases and
        // checks the other four.
        if (c.AnotherUsers && ::geteuid() != 0)
            continue;
        for (const auto& replace : replacers) {
            // New for each replacer: after a successful first one, the second would find "new" in
            // the file and prove nothing.
            TempDirectory dir;
            WriteWholeFile(dir.File("list"), "kept");
            // Set after the contents are written, since an ordinary user could not write the file
            // once its mode is read-only.
            fs::permissions(dir.File("list"), c.Mode);
            if (c.AnotherUsers) {
                // Must stop the test on failure: a file still owned by root would be judged by its
                // owner's bits, and the case would check something else.
                ASSERT_EQ(::chown(dir.File("list").c_str(), AsNobody::Nobody, AsNobody::Nobody), 0);
            }
            EXPECT_EQ(replace(dir), c.Replaced) << c.Name;
            EXPECT_EQ(ReadWholeFile(dir.File("list")), c.Replaced ? "new" : "kept") << c.Name;
            EXPECT_EQ(fs::status(dir.File("list")).permissions(), c.Mode) << c.Name;
        }
    }
}

TEST(SafeFile, AnOwnFolderIsMadeWithEveryMissingFolderPrivate)
{
    TempDirectory dir;
    fs::create_directory(dir.File("shared"));
    // Mode 0750 differs from the 0700 that new folders get, so an existing folder tightened by
    // mistake would show.
    fs::permissions(dir.File("shared"), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    const fs::perms before = fs::status(dir.File("shared")).permissions();
    const fs::path own = dir.File("shared/local/state/quillmoor");
    ASSERT_TRUE(SafeFile::MakeOwnFolder(own.string()));
    // The folders in between count as much as the last one: each must have exactly mode 0700,
    // whatever the umask.
    for (const char* made : {"shared/local", "shared/local/state", "shared/local/state/quillmoor"})
        EXPECT_EQ(fs::status(dir.File(made)).permissions(), fs::perms::owner_all) << made;
    EXPECT_EQ(fs::status(dir.File("shared")).permissions(), before) << "a folder that was there is left as it is";
    EXPECT_TRUE(SafeFile::MakeOwnFolder(own.string())) << "once made it is there";
    ASSERT_TRUE(SafeFile::ReplaceOwnFile(own.string(), "kept", "answers\n"));
    // The slash at the end is deliberate: the folder must be found with it as well as without.
    SafeFile::Opened opened = SafeFile::OpenOwnFileForReading(own.string() + "/", "kept");
    ASSERT_TRUE(opened.File.IsOpen()) << opened.Failure;
    EXPECT_EQ(opened.Size, 8u);
    WriteWholeFile(dir.File("shared/file"), "");
    // A regular file cannot serve as the folder, nor as a step on the way to it.
    EXPECT_FALSE(SafeFile::MakeOwnFolder(dir.File("shared/file").string()));
    EXPECT_FALSE(SafeFile::MakeOwnFolder(dir.File("shared/file/quillmoor").string()));
}

// The folders above the program's own are the user's, who may have made any
// of them a symlink; the own folder and its file are followed nowhere.
TEST(SafeFile, OwnFilesLieBehindSymlinkedFoldersButAreNeverFollowed)
{
    struct Case {
        const char* Kind;
        std::function<void(const TempDirectory&)> Make;
        const char* Folder;
        // One answer for all three calls: making the folder, reading the file in it and replacing
        // that file must agree.
        bool Usable;
    };
    // In the first case "home" leads back to the test directory, so "home/elsewhere" is the real
    // folder behind a link. The slash in the third matters because the system resolves a symlink
    // named with a trailing slash to its target, which would slip past a check of the last name
    // alone.
    const Case cases[] = {
        {"a folder above is a symlink",
         [](const TempDirectory& dir) { fs::create_directory_symlink(dir.Path(), dir.File("home")); },
         "home/elsewhere", true},
        {"the folder is a symlink",
         [](const TempDirectory& dir) { fs::create_directory_symlink(dir.File("elsewhere"), dir.File("quillmoor")); },
         "quillmoor", false},
        {"the folder is a symlink, named with a slash",
         [](const TempDirectory& dir) { fs::create_directory_symlink(dir.File("elsewhere"), dir.File("quillmoor")); },
         "quillmoor/", false},
        {"the folder is a dangling symlink",
         [](const TempDirectory& dir) { fs::create_directory_symlink(dir.File("nowhere"), dir.File("quillmoor")); },
         "quillmoor", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Kind);
        TempDirectory dir;
        fs::create_directory(dir.File("elsewhere"));
        // Has the very name asked for below, so a call that followed the link would find a file to
        // read and overwrite.
        WriteWholeFile(dir.File("elsewhere/file"), "precious");
        c.Make(dir);
        const std::string folder = dir.File(c.Folder).string();
        EXPECT_EQ(SafeFile::MakeOwnFolder(folder), c.Usable);
        EXPECT_EQ(SafeFile::OpenOwnFileForReading(folder, "file").File.IsOpen(), c.Usable);
        EXPECT_EQ(SafeFile::ReplaceOwnFile(folder, "file", "new"), c.Usable);
        EXPECT_EQ(ReadWholeFile(dir.File("elsewhere/file")), c.Usable ? "new" : "precious");
        // Making a folder through the dangling link would create its target.
        EXPECT_FALSE(fs::exists(dir.File("nowhere")));
    }
}

TEST(SafeFile, AnOwnFileThatIsNoRegularFileIsLeftAlone)
{
    struct Case {
        const char* Kind;
        std::function<void(const fs::path&)> Make;
        const char* Failure;
    };
    // "target" and "nowhere" are relative, so they resolve in the folder holding the link, beside
    // the file the test guards.
    const Case cases[] = {
        {"symlink to a file", [](const fs::path& file) { fs::create_symlink("target", file); }, "Not a regular file"},
        {"dangling symlink", [](const fs::path& file) { fs::create_symlink("nowhere", file); }, "Not a regular file"},
        {"symlink to a device", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }, "Not a regular file"},
        // Without anyone at its other end: an open that waited would never return.
        {"FIFO", [](const fs::path& file) { MakeFifo(file); }, "Not a regular file"},
        {"directory", [](const fs::path& file) { fs::create_directory(file); }, "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Kind);
        TempDirectory dir;
        WriteWholeFile(dir.File("target"), "precious");
        c.Make(dir.File("file"));
        // Looks at the link itself; fs::status would follow it and report the type of the target.
        const fs::file_type before = fs::symlink_status(dir.File("file")).type();
        SafeFile::Opened reading = SafeFile::OpenOwnFileForReading(dir.Path().string(), "file");
        EXPECT_FALSE(reading.File.IsOpen());
        EXPECT_EQ(reading.Failure, c.Failure);
        EXPECT_FALSE(SafeFile::ReplaceOwnFile(dir.Path().string(), "file", "new"));
        // A rename onto a symlink displaces the link and leaves its target whole, so only this
        // line would notice it. The two checks below catch the opposite mistake, writing through
        // the link.
        EXPECT_EQ(fs::symlink_status(dir.File("file")).type(), before);
        EXPECT_EQ(ReadWholeFile(dir.File("target")), "precious");
        EXPECT_FALSE(fs::exists(dir.File("nowhere")));
    }
}

} // namespace
