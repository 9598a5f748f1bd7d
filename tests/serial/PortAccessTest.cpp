/*
 * Checks the help a user gets when a serial port cannot be used: advice to join the device's
 * group, the choice of a lock file's path, and the account of a lock file that stands in the way.
 * The lock tests use real files in temporary folders. They set up files and permissions first and
 * only then act as nobody, because permission bits do not hold root back.
 */
#include "serial/DeviceAccess.h"
#include "serial/PortLockFile.h"

#include "support/AsNobody.h"
#include "support/SpecialFiles.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;

// Past the most process numbers Linux hands out: a holder that surely ended.
constexpr std::string_view EndedProcess = "4194305";

TEST(GroupAdvice, NamesTheGroupOnlyWhereJoiningItWouldHelp)
{
    const std::string join = "The device belongs to the group uucp: sudo usermod -aG uucp $USER, then log out and back in.";
    // Advice needs all three: a user outside the group, a group that may use the device, and a
    // group name to put in the command. Each later row takes one of them away and expects an empty
    // text.
    const struct {
        const char* Name;
        bool Outside;
        bool GroupMayUse;
        const char* Group;
        std::string Advice;
    } cases[] = {
        {"OutsideAGroupThatMayUseIt", true, true, "uucp", join},
        {"TheOwnerOrAMemberAlready", false, true, "uucp", ""},
        {"AGroupThatMayNotUseIt", true, false, "tty", ""},
        {"AGroupWithoutAName", true, true, "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GroupAdviceText(c.Outside, c.GroupMayUse, c.Group), c.Advice) << c.Name;
}

// Lock folders of the test's own, which the user acting as nobody may read and write.
struct LockFolders {
    // The order of these members matters, as they are initialised from top to bottom: Paths is
    // built from Dir, and Folders holds views into Paths. A copied LockFolders would have views
    // into the strings of the original.
    TempDirectory Dir;
    std::array<std::string, 2> Paths{(Dir.Path() / "first").string(), (Dir.Path() / "second").string()};
    std::array<std::string_view, 2> Folders{Paths[0], Paths[1]};

    LockFolders()
    {
        // Others need read and execute here to reach the two folders inside when acting as nobody.
        fs::permissions(Dir.Path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
        for (const std::string& path : Paths) {
            fs::create_directory(path);
            // Set explicitly because the umask may have taken write permission away when the
            // folder was created.
            fs::permissions(path, fs::perms::all);
        }
    }
};

TEST(PortLockFile, IsNamedAfterTheDeviceInTheFirstFolderThatWillDo)
{
    LockFolders lock;
    const std::string first = lock.Paths[0] + "/LCK..";
    const std::string second = lock.Paths[1] + "/LCK..";
    // A leading "/dev/" is dropped and each remaining slash becomes an underscore, so "/dev/pts/7"
    // gives "LCK..pts_7". A path outside /dev keeps its first slash as an underscore, as in
    // "_tmp_board".
    const struct {
        const char* Device;
        std::string Path;
    } names[] = {
        {"/dev/ttyUSB0", first + "ttyUSB0"},
        {"/dev/pts/7", first + "pts_7"},
        {"/dev/serial/by-id/usb-FTDI-if00", first + "serial_by-id_usb-FTDI-if00"},
        {"/tmp/board", first + "_tmp_board"},
    };
    for (const auto& name : names)
        EXPECT_EQ(PortLockFile::PathFor(name.Device, lock.Folders), name.Path) << name.Device;

    // A folder this user may not write holds a lock file only when it has one already.
    fs::permissions(lock.Paths[0], fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    // Written before nobody exists, while this user still owns the folder and can create files
    // there.
    WriteWholeFile(first + "ttyACM0", "1\n");
    const AsNobody nobody;
    // The first folder is now read-only for this user and has no file for ttyUSB0, so the choice
    // falls to the second. ttyACM0 stays with the first, where its file already exists.
    EXPECT_EQ(PortLockFile::PathFor("/dev/ttyUSB0", lock.Folders), second + "ttyUSB0");
    EXPECT_EQ(PortLockFile::PathFor("/dev/ttyACM0", lock.Folders), first + "ttyACM0");
    // With no usable folder the path is empty.
    const std::string_view missing[] = {"/quillmoor/no/such/folder"};
    EXPECT_EQ(PortLockFile::PathFor("/dev/ttyUSB0", missing), "");
}

std::string UserName(uid_t user)
{
    const passwd* entry = ::getpwuid(user);
    return entry != nullptr ? entry->pw_name : "";
}

std::string OwnProcessName()
{
    // The kernel keeps this name cut to 15 characters, so reading it here gives the expected text
    // the same cut, whatever the test program is called.
    std::ifstream comm("/proc/self/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

// Files this user may not take over, as another user's would be; the test
// user acts as nobody where it is root, whom nothing holds back.
TEST(PortLockFile, TellsWhatIsWrongWithALockFileThisUserMayNotTakeOver)
{
    const std::string self = std::to_string(::getpid());
    constexpr fs::perms ReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const std::string ended(EndedProcess);
    // The test's own process number serves as one that surely runs. Alone in the file it counts as
    // the holder; followed by another program's name it counts as a number used again, so the
    // holder has ended.
    const struct {
        const char* Name;
        std::optional<std::string> Bytes;   // none: a FIFO
        fs::perms Mode;
        bool InTheWay;
        bool HolderRuns;
        std::string Wrong;   // what the text says of the file
    } cases[] = {
        {"LeftByQtInAnEndedProcess", ended + "\nquillmoor\nvm\n", ReadOnly, true, false,
         " is left over from quillmoor (process " + ended + "), which has ended"},
        {"UucpLockOfAnEndedProcess", "   " + ended + "\n", ReadOnly, true, false,
         " is left over from process " + ended + ", which has ended"},
        {"NamesNoProcess", "not a number\n", ReadOnly, true, false, " names no process"},
        {"Unreadable", "1\n", fs::perms::none, true, false, " cannot be read"},
        {"AFifoIsNotOpened", std::nullopt, ReadOnly, true, false, " cannot be read"},
        {"TheNumberIsAnotherProgramsNow", self + "\nsome-other-program\n", ReadOnly, true, false,
         " is left over from some-other-program (process " + self + "), which has ended"},
        {"HeldByARunningProcess", self + "\n", ReadOnly, true, true,
         " names process " + self + " (" + OwnProcessName() + "), which still runs."},
        {"ThisUserMayTakeItOver", ended + "\n", fs::perms::all, false, false, ""},
    };
    // Looked up before any AsNobody exists, since the lock files are created by the user the test
    // starts as.
    const std::string owner = UserName(::geteuid());
    for (const auto& c : cases) {
        LockFolders folders;
        const std::string path = folders.Paths[0] + "/LCK..ttyUSB0";
        // A FIFO without a writer would block a plain open for reading, so an Inspect that opened
        // it would hang the test here.
        if (c.Bytes)
            WriteWholeFile(path, *c.Bytes);
        else
            MakeFifo(path);
        fs::permissions(path, c.Mode);
        // Declared after folders and therefore destroyed before it, so the temporary directory
        // goes away after the time as nobody has ended.
        const AsNobody nobody;
        const PortLockFile::Finding finding = PortLockFile::Inspect(path);
        EXPECT_EQ(finding.InTheWay, c.InTheWay) << c.Name;
        EXPECT_EQ(finding.HolderRuns, c.HolderRuns) << c.Name;
        // Three outcomes: no text when the file is not in the way, a bare statement while the
        // holder runs, and otherwise the owner with the command to remove the file. Removal is not
        // suggested for a running holder, whose lock still counts.
        const std::string text = !c.InTheWay ? ""
                                 : c.HolderRuns ? "The lock file " + path + c.Wrong
                                                : "The lock file " + path + c.Wrong + ", and belongs to " + owner +
                                                      ": sudo rm " + path;
        EXPECT_EQ(finding.Text, text) << c.Name;
    }
    // A lock file that does not exist blocks nobody, even when its folder is missing too.
    EXPECT_FALSE(PortLockFile::Inspect("/quillmoor/no/such/LCK..ttyUSB0").InTheWay);
}

} // namespace
