/*
 * Takes away a path's mode and, for root, the effective user, noting which changes succeeded so
 * that only those are undone.
 */
#include "support/DeviceWithoutAccess.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t Nobody = 65534;

} // namespace

DeviceWithoutAccess::DeviceWithoutAccess(const std::string& path) : Path(path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return;
    Mode = status.st_mode & 07777;
    ModeTaken = ::chmod(path.c_str(), 0) == 0;
    AsNobody = ModeTaken && ::geteuid() == 0 && ::seteuid(Nobody) == 0;
}

DeviceWithoutAccess::~DeviceWithoutAccess()
{
    // Root has to come back before the chmod below, since nobody may not change the mode of
    // another user's file.
    if (AsNobody)
        static_cast<void>(::seteuid(0));
    if (ModeTaken)
        ::chmod(Path.c_str(), Mode);
}

bool DeviceWithoutAccess::Denied() const
{
    return ModeTaken && (AsNobody || ::geteuid() != 0);
}
