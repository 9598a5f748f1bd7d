#pragma once

#include <sys/types.h>

// Which of a file's three sets of permission bits speaks for this process:
// the owner's, the group's or everyone else's, as the system picks them for
// any user but root. Root passes the system's own checks whatever the bits
// say, so only the bits tell what the file's owner meant.
enum class PermissionClass { Owner, Group, Others };

PermissionClass ClassOf(uid_t owner, gid_t group);

// Whether this process belongs to the group, as its effective group or one
// of its supplementary groups.
bool InGroup(gid_t group);

// The write bit of mode for that class.
bool ClassMayWrite(mode_t mode, PermissionClass permissionClass);
