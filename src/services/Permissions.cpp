/*
 * Finds which permission class applies to this process's effective ids and tests that class's
 * write bit in a mode.
 */
#include "services/Permissions.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

PermissionClass ClassOf(uid_t owner, gid_t group)
{
    // Owner wins over group: under mode 0460 the owner may not write, though the group may.
    if (owner == ::geteuid())
        return PermissionClass::Owner;
    return InGroup(group) ? PermissionClass::Group : PermissionClass::Others;
}

bool InGroup(gid_t group)
{
    // Tested apart because getgroups may leave the effective group out.
    if (group == ::getegid())
        return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    // Gives -1 if the list outgrew count meanwhile, which then reads as no membership.
    const int got = ::getgroups(count, groups.data());
    return got > 0 && std::find(groups.begin(), groups.begin() + got, group) != groups.begin() + got;
}

bool ClassMayWrite(mode_t mode, PermissionClass permissionClass)
{
    switch (permissionClass) {
    case PermissionClass::Owner:
        return (mode & S_IWUSR) != 0;
    case PermissionClass::Group:
        return (mode & S_IWGRP) != 0;
    case PermissionClass::Others:
        break;
    }
    return (mode & S_IWOTH) != 0;
}
