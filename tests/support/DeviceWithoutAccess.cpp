/*
 * Withholds a device by changing its mode, and its group if one is given, then acting as nobody.
 * Take notes the old values before it changes them.
 */
#include "support/DeviceWithoutAccess.h"

#include <sys/stat.h>
#include <unistd.h>

DeviceWithoutAccess::DeviceWithoutAccess(const std::string& path) : Path(path)
{
    Take(0, std::nullopt);
}

DeviceWithoutAccess::DeviceWithoutAccess(const std::string& path, gid_t group) : Path(path)
{
    if (::geteuid() == 0)
        Take(0660, group);
}

void DeviceWithoutAccess::Take(mode_t mode, std::optional<gid_t> group)
{
    struct stat status {};
    if (::stat(Path.c_str(), &status) != 0)
        return;
    Mode = status.st_mode & 07777;
    Group = status.st_gid;
    // An owner of -1 leaves the owner as it is.
    if (group && ::chown(Path.c_str(), static_cast<uid_t>(-1), *group) != 0)
        return;
    ModeTaken = ::chmod(Path.c_str(), mode) == 0;
    if (ModeTaken)
        Acting.emplace();
}

DeviceWithoutAccess::~DeviceWithoutAccess()
{
    // Root's rights must return first, since nobody could not change the device back.
    Acting.reset();
    if (ModeTaken) {
        ::chmod(Path.c_str(), Mode);
        static_cast<void>(::chown(Path.c_str(), static_cast<uid_t>(-1), Group));
    }
}

bool DeviceWithoutAccess::Denied() const
{
    return ModeTaken && Acting && Acting->Restricted();
}
