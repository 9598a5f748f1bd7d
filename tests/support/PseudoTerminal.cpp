/*
 * Plays a serial device through the master side of a pseudo-terminal, while a slave descriptor
 * stays open for watching the terminal's side and its settings. The master is non-blocking, so
 * sending and reading return at once and the waiting is left to poll. After Unplug the master is
 * -1, which the sending, reading and polling methods tolerate.
 */
#include "support/PseudoTerminal.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <unistd.h>

PseudoTerminal::PseudoTerminal()
{
    char name[128] = {};
    if (::openpty(&Master, &Slave, name, nullptr, nullptr) != 0)
        throw std::runtime_error("openpty failed");
    Path = name;
    ::fcntl(Master, F_SETFL, ::fcntl(Master, F_GETFL) | O_NONBLOCK);
}

PseudoTerminal::~PseudoTerminal()
{
    Unplug();
    ::close(Slave);
}

std::size_t PseudoTerminal::SendSome(std::string_view bytes)
{
    const ssize_t written = Master < 0 ? -1 : ::write(Master, bytes.data(), bytes.size());
    // A full line fails with EAGAIN and counts as 0 bytes sent, the same as an unplugged device.
    return written > 0 ? static_cast<std::size_t>(written) : 0;
}

std::string PseudoTerminal::ReadBite(std::size_t most)
{
    std::string bite(most, '\0');
    const ssize_t got = Master < 0 ? -1 : ::read(Master, bite.data(), most);
    bite.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return bite;
}

bool PseudoTerminal::WaitUntilWritable(std::chrono::milliseconds wait)
{
    pollfd ready{Master, POLLOUT, 0};
    return ::poll(&ready, 1, static_cast<int>(wait.count())) > 0 && (ready.revents & POLLOUT) != 0;
}

std::string PseudoTerminal::Receive(std::chrono::milliseconds wait)
{
    pollfd ready{Master, POLLIN, 0};
    // With the master closed poll ignores the entry, so this waits the whole time and returns
    // empty.
    if (::poll(&ready, 1, static_cast<int>(wait.count())) <= 0 || (ready.revents & POLLIN) == 0)
        return {};
    std::string received;
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(Master, chunk, sizeof chunk);
        // Once everything waiting is read, the non-blocking master fails with EAGAIN, which ends
        // the loop.
        if (got <= 0)
            break;
        received.append(chunk, static_cast<std::size_t>(got));
    }
    return received;
}

bool PseudoTerminal::EnquireUntilAcknowledged(std::chrono::milliseconds wait, const std::function<bool()>& stillThere)
{
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (std::chrono::steady_clock::now() < deadline && stillThere()) {
        SendSome("\x05");
        // Whatever arrives with or before the ACK is consumed here and lost to later reads.
        // Against a silent terminal a wait of 1000 ms gives about five enquiries, and the last one
        // may run past the deadline by up to 200 ms.
        if (Receive(std::chrono::milliseconds(200)).find('\x06') != std::string::npos)
            return true;
    }
    return false;
}

bool PseudoTerminal::WaitUntilTerminalCanRead(std::chrono::milliseconds wait)
{
    pollfd ready{Slave, POLLIN, 0};
    // The events are not checked for POLLIN, so the hang-up after an unplug counts as well.
    return ::poll(&ready, 1, static_cast<int>(wait.count())) > 0;
}

bool PseudoTerminal::WaitUntilEitherSideCanRead(std::chrono::milliseconds wait)
{
    // A closed master is left out: poll ignores a negative descriptor.
    pollfd ready[] = {{Slave, POLLIN, 0}, {Master, POLLIN, 0}};
    return ::poll(ready, 2, static_cast<int>(wait.count())) > 0;
}

void PseudoTerminal::Unplug()
{
    if (Master >= 0)
        ::close(Master);
    // Marks the master closed, so a second Unplug, such as the destructor's, does not close a
    // descriptor number that may be in use again.
    Master = -1;
}

TerminalLine PseudoTerminal::Line() const { return ReadTerminalLine(Slave); }
