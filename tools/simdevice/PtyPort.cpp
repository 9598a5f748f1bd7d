/*
 * Makes the pair, keeps the master non-blocking and tells the caller when a terminal comes or
 * goes. Opens arrive through the inotify descriptor, which TakeOpenEvents drains, while PeerOpen
 * asks for the master's present state. Read and Write turn a call that would block into 0, so the
 * caller can poll again.
 */
#include "simdevice/PtyPort.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/inotify.h>
#include <system_error>
#include <termios.h>
#include <unistd.h>

namespace {

[[noreturn]] void ThrowErrno(const char* step) { throw std::system_error(errno, std::generic_category(), step); }

// Raw 8N1, no flow control: every byte passes both ways unchanged.
void MakeRaw(int fd)
{
    termios settings{};
    if (tcgetattr(fd, &settings) != 0)
        ThrowErrno("tcgetattr");
    cfmakeraw(&settings);
    settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
    settings.c_cflag |= CS8 | CREAD | CLOCAL;
    settings.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    settings.c_cc[VMIN] = 1;
    settings.c_cc[VTIME] = 0;
    if (tcsetattr(fd, TCSANOW, &settings) != 0)
        ThrowErrno("tcsetattr");
}

} // namespace

PtyPort::PtyPort()
{
    int slave = -1;
    if (openpty(&Master, &slave, nullptr, nullptr, nullptr) != 0)
        ThrowErrno("openpty");
    try {
        char name[256];
        // ttyname_r returns its error number, so ThrowErrno, which reads errno, does not fit here.
        if (int error = ttyname_r(slave, name, sizeof name); error != 0)
            throw std::system_error(error, std::generic_category(), "ttyname_r");
        Path = name;
        MakeRaw(slave);
        MakeRaw(Master);
        int flags = fcntl(Master, F_GETFL);
        if (flags < 0 || fcntl(Master, F_SETFL, flags | O_NONBLOCK) != 0)
            ThrowErrno("fcntl");
        close(slave);
        // Keeps the handler below from closing the same descriptor twice.
        slave = -1;
        // The watch starts after openpty, so the constructor's own open of the slave is not
        // reported.
        Watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (Watch < 0 || inotify_add_watch(Watch, Path.c_str(), IN_OPEN) < 0)
            ThrowErrno("inotify");
    } catch (...) {
        // A constructor that throws gets no destructor call, so the descriptors are closed here.
        if (slave >= 0)
            close(slave);
        if (Watch >= 0)
            close(Watch);
        close(Master);
        throw;
    }
}

PtyPort::~PtyPort()
{
    close(Watch);
    close(Master);
}

bool PtyPort::TakeOpenEvents()
{
    // Only IN_OPEN is watched, so any event at all is an open.
    alignas(inotify_event) char events[4096];
    bool opened = false;
    // Reads until nothing is left, or the descriptor would stay readable; several opens count as
    // one.
    while (read(Watch, events, sizeof events) > 0)
        opened = true;
    return opened;
}

bool PtyPort::PeerOpen() const
{
    // poll reports POLLHUP even with no events requested.
    pollfd entry{Master, 0, 0};
    return poll(&entry, 1, 0) >= 0 && (entry.revents & POLLHUP) == 0;
}

long PtyPort::Read(char* buffer, std::size_t size)
{
    ssize_t count = read(Master, buffer, size);
    if (count < 0 && (errno == EAGAIN || errno == EINTR))
        return 0;
    // A 0 must not pass through, since to the caller it means the call would block.
    if (count == 0) {
        // The end of input on a master can only mean the slave side is gone.
        errno = EIO;
        return -1;
    }
    return count;
}

long PtyPort::Write(const char* data, std::size_t size)
{
    ssize_t count = write(Master, data, size);
    if (count < 0 && (errno == EAGAIN || errno == EINTR))
        return 0;
    return count;
}
