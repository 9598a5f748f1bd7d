/*
 * Reads a device's owner, group and mode in one stat and turns them into the advice text, which a
 * second function words from plain values without asking the system.
 */
#include "serial/DeviceAccess.h"

#include "services/Permissions.h"

#include <grp.h>
#include <sys/stat.h>

std::string GroupAdviceText(bool outsideOwnerAndGroup, bool groupMayReadAndWrite, const std::string& groupName)
{
    if (!outsideOwnerAndGroup || !groupMayReadAndWrite || groupName.empty())
        return {};
    return "The device belongs to the group " + groupName + ": sudo usermod -aG " + groupName +
           " $USER, then log out and back in.";
}

std::string GroupAdvice(const std::string& devicePath)
{
    struct stat status {};
    if (::stat(devicePath.c_str(), &status) != 0)
        return {};
    const group* entry = ::getgrgid(status.st_gid);
    // Both bits must be set: a group that may only read, mode 0640 say, gives no advice.
    constexpr mode_t GroupReadWrite = S_IRGRP | S_IWGRP;
    return GroupAdviceText(ClassOf(status.st_uid, status.st_gid) == PermissionClass::Others,
                           (status.st_mode & GroupReadWrite) == GroupReadWrite,
                           entry != nullptr && entry->gr_name != nullptr ? entry->gr_name : "");
}
