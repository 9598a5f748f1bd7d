#pragma once

#include "simdevice/CommandInterpreter.h"
#include "simdevice/PtyPort.h"

#include <csignal>
#include <optional>
#include <string>

// Carries bytes between the pseudo-terminal and the interpreter, connection
// after connection: it greets every terminal that opens the slave, carries
// bytes while one has it open, and drops what was unsent when it closes.
class DeviceServer {
public:
    // A terminal sets up its end of the line right after opening it; the
    // greeting waits for that, as a device's does after reset.
    static constexpr std::uint64_t ConnectSettleMs = 100;
    // How often the interpreter's time-outs are looked at.
    static constexpr int TickMs = 20;
    static constexpr std::size_t ReadChunk = 4096;
    // While more than this waits to be sent, input waits too, so that echo
    // for a terminal that does not read cannot pile up.
    static constexpr std::size_t MaxUnsentBytes = 65536;

    // With a script, the first connection gets the script instead of the banner.
    DeviceServer(PtyPort& port, CommandInterpreter& device, MsClock nowMs, std::optional<std::string> script);

    // Serves until stop is set; waits let the signals of waitMask through.
    // Returns 0, or 1 after a failure of the line itself.
    int Run(const volatile std::sig_atomic_t& stop, const sigset_t& waitMask);

private:
    void Greet();
    void Disconnect();
    // Moves bytes as the poll found the master ready; false on a failure
    // other than the terminal closing its end.
    bool Carry(short readyEvents);

    PtyPort& Port;
    CommandInterpreter& Device;
    MsClock NowMs;
    std::optional<std::string> Script;

    bool Connected = false;
    std::optional<std::uint64_t> GreetAtMs;
    std::string Unsent;
    std::size_t SentBytes = 0;
};
