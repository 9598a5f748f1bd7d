#include "serial/PortDescriptor.h"

#if defined(_WIN32)

namespace PortDescriptor {

int TakeExclusiveUse(Handle) { return 0; }
void ReleaseExclusiveUse(Handle) {}
bool ReadWouldNotBlock(Handle) { return true; }

} // namespace PortDescriptor

#else

#include <cerrno>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>

namespace PortDescriptor {

int TakeExclusiveUse(Handle handle)
{
    if (::flock(handle, LOCK_EX | LOCK_NB) != 0)
        return errno == EWOULDBLOCK ? EBUSY : errno;
    // The lock is what holds against root, who may open a terminal in
    // exclusive mode regardless.
    return ::ioctl(handle, TIOCEXCL) == 0 ? 0 : errno;
}

void ReleaseExclusiveUse(Handle handle)
{
    // Left set, the mode would outlive this holder while another descriptor
    // of the terminal stays open; a device that went away refuses, harmlessly.
    ::ioctl(handle, TIOCNXCL);
}

bool ReadWouldNotBlock(Handle handle)
{
    pollfd ready{handle, POLLIN, 0};
    // A failed poll says nothing: let the read find out.
    return ::poll(&ready, 1, 0) != 0;
}

} // namespace PortDescriptor

#endif
