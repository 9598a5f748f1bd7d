/*
 * Wraps the master end of an openpty pair in non-blocking transfers, holding the slave open until
 * destruction.
 */
#include "PtyDevice.h"

#include <fcntl.h>
#include <pty.h>
#include <stdexcept>
#include <unistd.h>

PtyDevice::PtyDevice()
{
    char name[128] = {};
    if (::openpty(&Master, &Slave, name, nullptr, nullptr) != 0)
        throw std::runtime_error("openpty failed");
    SlavePath = name;
    // Neither end of a test may block: the terminal runs on this thread.
    ::fcntl(Master, F_SETFL, ::fcntl(Master, F_GETFL) | O_NONBLOCK);
}

PtyDevice::~PtyDevice()
{
    Unplug();
    ::close(Slave);
}

std::size_t PtyDevice::Send(std::string_view bytes)
{
    // A full line and an unplugged end both count as 0 bytes sent; after a partial write the
    // caller sends the rest.
    const ssize_t written = Master < 0 ? -1 : ::write(Master, bytes.data(), bytes.size());
    return written > 0 ? static_cast<std::size_t>(written) : 0;
}

std::string PtyDevice::ReadBite(std::size_t most)
{
    std::string bite(most, '\0');
    const ssize_t got = Master < 0 ? -1 : ::read(Master, bite.data(), most);
    bite.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return bite;
}

void PtyDevice::Unplug()
{
    if (Master >= 0)
        ::close(Master);
    // Lets a second call, or the destructor, skip a number that may since have been reused.
    Master = -1;
}
