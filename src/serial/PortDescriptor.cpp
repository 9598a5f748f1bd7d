#include "serial/PortDescriptor.h"

#include <cerrno>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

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

WaitingBytes ReadWaiting(Handle handle, std::span<std::uint8_t> into)
{
    // QSerialPort opens the device without blocking and reads return at once.
    const ssize_t got = ::read(handle, into.data(), into.size());
    if (got >= 0)
        return {true, static_cast<std::size_t>(got), 0};
    const bool nothingYet = errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    return {true, 0, nothingYet ? 0 : errno};
}

bool ReadWouldNotBlock(Handle handle)
{
    pollfd ready{handle, POLLIN, 0};
    // A failed poll says nothing: let the read find out.
    return ::poll(&ready, 1, 0) != 0;
}

} // namespace PortDescriptor
