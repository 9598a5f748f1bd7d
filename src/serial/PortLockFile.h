#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

// The lock file QSerialPort keeps for a device, which other serial tools
// (UUCP locks) name the same way: "LCK.." and the device's name. Another
// holder's file that this user may not take over keeps Qt from opening the
// device, and Qt says no more than "permission error": these find the file
// and tell what is wrong with it.
namespace PortLockFile {

// The folders Qt looks in, in its order; it takes the first it may read that
// either holds the file already or may be written.
inline constexpr std::array<std::string_view, 8> QtLockFolders{
    "/var/lock", "/etc/locks", "/var/spool/locks", "/var/spool/uucp",
    "/tmp", "/var/tmp", "/var/lock/lockdev", "/run/lock",
};

// Where the lock file of the device at devicePath lies: its name is the
// path without "/dev/", each "/" as "_" ("/dev/ttyUSB0": LCK..ttyUSB0,
// "/dev/pts/7": LCK..pts_7). Empty where no folder will do.
std::string PathFor(const std::string& devicePath, std::span<const std::string_view> folders = QtLockFolders);

// What the lock file at lockPath means for this user.
struct Finding {
    bool InTheWay = false;     // it is there and this user may not take it over
    bool HolderRuns = false;   // the process it names still runs
    std::string Text;          // for the user: what is wrong, and what to do; empty when not in the way
};
Finding Inspect(const std::string& lockPath);

} // namespace PortLockFile
