#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// The line settings of a terminal device as the kernel holds them.
struct TerminalLine {
    unsigned Speed = 0;          // bits per second, also for rates without a B constant
    int DataBits = 0;
    bool ParityOn = false;
    bool TwoStopBits = false;
    bool HardwareFlow = false;   // RTS/CTS
    bool SoftwareFlow = false;   // XON/XOFF in either direction
    bool Raw = false;            // no translation of received or sent bytes
};

// A pseudo-terminal pair standing in for a serial device: the test is the
// device on the master side; the code under test opens SlavePath(). The pair
// also keeps a descriptor of the slave side, through which Line() sees the
// settings the code under test gave the line.
class PseudoTerminal {
public:
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    const std::string& SlavePath() const { return Path; }

    // The device sends as much of bytes as the line takes now; returns how many.
    std::size_t SendSome(std::string_view bytes);

    // Waits up to `wait` until the line can take more from the device.
    bool WaitUntilWritable(std::chrono::milliseconds wait);

    // Up to `most` bytes the device has received, without waiting: a slow
    // device reads in small bites, so the terminal's output backs up behind it.
    std::string ReadBite(std::size_t most);

    // What the device has received: everything waiting, after waiting up to
    // `wait` for the first byte. Empty when nothing came.
    std::string Receive(std::chrono::milliseconds wait);

    // Sends ENQ again and again, for up to `wait` and while stillThere()
    // holds, until an ACK comes back: a terminal only hears what arrives once
    // it has opened the line.
    bool EnquireUntilAcknowledged(std::chrono::milliseconds wait, const std::function<bool()>& stillThere);

    // Waits up to `wait` until the terminal's side has something to read:
    // what the device sent takes a moment through the kernel, and the
    // terminal's reads never wait for it. At once after an unplug.
    bool WaitUntilTerminalCanRead(std::chrono::milliseconds wait);

    // The same, or until the device has something to read.
    bool WaitUntilEitherSideCanRead(std::chrono::milliseconds wait);

    // Unplugs the device: closes the master side.
    void Unplug();

    TerminalLine Line() const;

private:
    int Master = -1;
    int Slave = -1;
    std::string Path;
};

// The settings of the terminal open as fd. Its own file: the kernel's termios2
// declarations, which know every speed, clash with the C library's termios.
TerminalLine ReadTerminalLine(int fd);
