#pragma once

#include "serial/ConnectTarget.h"
#include "serial/LineSettings.h"
#include "services/SystemError.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

// The outcome of one operation on a port: success, or the operating system's
// error code and its text, and for an open the step it came to.
struct PortStatus {
    int Code = 0;        // 0 for success
    std::string Text;
    bool HeldElsewhere = false;   // the device is in use by another program
    bool Unsupported = false;     // the device lacks what was asked for, as a pseudo-terminal lacks modem lines
    bool Pending = false;         // not failed, not done yet: an open that ends later
    bool Closed = false;          // the far end closed the line in order: no system error, only Text
    // The port's name for the step the status is about: every step of an
    // open ("CreateFile", a socket's "connect"), or a read or write that is
    // not the link's own (a socket's "recv"); empty for the link's own.
    std::string_view Step = {};
    // What stands in the way, or what the user can do, for a line of its own
    // in the message: the group that may use the device, a lock file left
    // behind. Empty where there is nothing to add.
    std::string Advice = {};
    // What a device kept of the settings it refused, in words, said after
    // the device ("8 data bits and no parity").
    std::string Kept = {};
    bool Threw = false;      // the step raised an exception instead of failing
    bool NoReason = false;   // failed with nothing the system said: a settings text the parser refused

    static PortStatus Success() { return {}; }
    static PortStatus InProgress() { return {0, {}, false, false, true}; }
    static PortStatus Failure(int code, std::string text) { return {code, std::move(text)}; }
    // A failed system call's code with the system's own text for it.
    static PortStatus SystemFailure(int code) { return Failure(code, SystemError::Text(code)); }
    // A condition the program finds itself, as the system numbers and words it.
    static PortStatus ConditionFailure(std::errc condition) { return SystemFailure(SystemError::CodeFor(condition)); }
    static PortStatus Held(int code, std::string text) { return {code, std::move(text), true}; }
    static PortStatus NotSupported(int code, std::string text) { return {code, std::move(text), false, true}; }
    static PortStatus ClosedByFarEnd(std::string text) { return {0, std::move(text), false, false, false, true}; }
    static PortStatus Exception()
    {
        PortStatus status;
        status.Threw = true;
        return status;
    }
    static PortStatus WithoutReason()
    {
        PortStatus status;
        status.NoReason = true;
        return status;
    }
    bool Failed() const { return Code != 0 || Closed || Threw || NoReason; }
    PortStatus In(std::string_view step) const
    {
        PortStatus status = *this;
        status.Step = step;
        return status;
    }
};

enum class ModemLine { Dtr, Rts };

struct ModemLineStates {
    bool Dtr = false;
    bool Rts = false;

    friend bool operator==(const ModemLineStates&, const ModemLineStates&) = default;
};

// What an open came to.
struct PortOpening {
    // Success once the line is open and set; a failure names the step it
    // failed in. InProgress (naming the step it waits in): the open goes on,
    // and OpenProgress tells how it ends.
    PortStatus Status;
    // The device or address as failures name it: "/dev/ttyUSB0", "tcp://lab-pi:4000".
    std::string Path;
    // The settings the line runs at once open.
    LineSettings Line;
};

// One line to a device: a serial device of this machine (DevicePort) or a
// board on the network. SerialLink drives it and turns its failures into
// messages; implementations only talk to the device. Nothing here throws: a
// failure is a status.
class SerialPort {
public:
    virtual ~SerialPort() = default;

    // Opens the port target names, for this holder alone (a device another
    // program holds, under whatever name, fails Held), runs the port's own
    // steps of setting the line up (the settings text, then the modem lines
    // it asks for, where the port has them), and answers with the first step
    // that failed. A failed open leaves the port closed. A port reached later
    // (a board on the network) answers InProgress: the open goes on in the
    // event loop, which runs the receive wake when it has come further.
    // Close gives it up.
    virtual PortOpening Open(const ConnectTarget& target) = 0;

    // After an Open that answered InProgress: InProgress while it goes on,
    // then success once the line is open and set, or the failure.
    virtual PortStatus OpenProgress() { return PortStatus::Success(); }

    // Raises (on) or lowers a modem line, and reads both. A device without
    // modem lines fails them NotSupported, as a port that does not override
    // them does.
    virtual PortStatus SetModemLine(ModemLine /*line*/, bool /*on*/) { return NoModemLines(); }
    virtual PortStatus ReadModemLines(ModemLineStates& /*states*/) { return NoModemLines(); }

    // Sets the open line's rate, framing and flow control to settings
    // without closing it; the modem lines stay as they are. A port that
    // cannot fails NotSupported, as one that does not override it does: the
    // line is then opened anew with them.
    virtual PortStatus ChangeLine(const LineSettings& /*settings*/)
    {
        const int code = SystemError::CodeFor(std::errc::operation_not_supported);
        return PortStatus::NotSupported(code, SystemError::Text(code));
    }

    // Reads up to into.size() bytes that are waiting; when none are, a
    // device waits up to its read wait (DevicePort::SetTimeouts). count is 0
    // when none came.
    virtual PortStatus Read(std::span<std::uint8_t> into, std::size_t& count) = 0;

    // wake runs from the event loop whenever received bytes have come or the
    // line has failed, so that the caller need not wait in Read, nor keep
    // looking; an empty function stops it. A port that cannot tell never
    // runs it.
    virtual void SetReceiveWake(std::function<void()> /*wake*/) {}

    // Hands all of bytes to the device; what it does not take at once stays
    // queued and goes out, in order, after it.
    virtual PortStatus Write(std::string_view bytes) = 0;

    virtual PortStatus SetBreak(bool on) = 0;

    // Bytes handed to Write that the device has not taken yet; 0 for a port
    // that hands everything over at once.
    virtual std::size_t QueuedOutput() const { return 0; }

    // Closes the device at once, dropping output it has not taken. Safe to
    // call when not open.
    virtual void Close() = 0;

    // Whether what a port name opens is there now; asking opens nothing. A
    // port that cannot tell without opening (a board on the network) says yes.
    virtual bool Exists(const std::string& /*portName*/) const { return true; }

    // What the open port can tell of its line beyond the settings, one remark
    // a line, for the status line's tooltip (a network line: its kind and
    // what its server answered); answersOverdue once the far end has had
    // its time to answer the settings. Empty for a local device.
    virtual std::string LineNotes(bool /*answersOverdue*/) const { return {}; }

protected:
    // What the system answers for a device without modem lines.
    static PortStatus NoModemLines()
    {
        const int code = SystemError::CodeFor(std::errc::inappropriate_io_control_operation);
        return PortStatus::NotSupported(code, SystemError::Text(code));
    }
};
