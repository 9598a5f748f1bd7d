#include "serial/PortDescriptor.h"

#include <cerrno>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <system_error>

namespace PortDescriptor {

namespace {

PortStatus InUseElsewhere()
{
    return PortStatus::Held(EBUSY, std::generic_category().message(EBUSY));
}

} // namespace

PortStatus OpenFailure(const QSerialPort& port)
{
    const int code = errno;
    // Qt keeps a lock file per device; finding another holder's, it refuses
    // as a permission error, errno left at EEXIST from creating the lock
    // file. Any other code is the system's own reason (a name too long for
    // the lock file is ENAMETOOLONG). A terminal in another holder's
    // exclusive mode is busy.
    const bool lockedByAnother = port.error() == QSerialPort::PermissionError && (code == EEXIST || code == 0);
    if (lockedByAnother || code == EBUSY)
        return InUseElsewhere();
    return PortStatus::SystemFailure(code != 0 ? code : EIO);
}

PortStatus TakeExclusiveUse(Handle handle, const std::string& /*path*/)
{
    // Qt's lock file is named after the path, so the same device reached by
    // another name (a symlink, /dev/serial/by-id/...) is caught only here: by
    // an flock, which the common serial tools take too, and the terminal's
    // exclusive mode against later opens.
    if (::flock(handle, LOCK_EX | LOCK_NB) != 0)
        return errno == EWOULDBLOCK ? InUseElsewhere() : PortStatus::SystemFailure(errno);
    // The lock is what holds against root, who may open a terminal in
    // exclusive mode regardless.
    return ::ioctl(handle, TIOCEXCL) == 0 ? PortStatus::Success() : PortStatus::SystemFailure(errno);
}

bool MeansNoModemLines(int code)
{
    // ENOTTY is the system's answer for a terminal without modem lines, such
    // as a pseudo-terminal; some drivers say EINVAL.
    return code == ENOTTY || code == EINVAL;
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
