#pragma once

#include "serial/SerialPort.h"

#include <chrono>
#include <cstddef>
#include <string>

// A serial device of this machine, at the path its port name means here
// (LocalDevicePath: "ttyUSB0" is /dev/ttyUSB0). Opening it runs the device's
// own steps in this order, each failure naming its step: "CreateFile"
// (OpenDevice), "SetupComm" (SetupBuffers), "GetCommState" (ReadSettings),
// "BuildCommDCB" (the settings text laid over what was read, by
// ApplySettingsText), "SetCommState" (ApplySettings; a refusal reads the
// settings back and says what the device kept), "EscapeCommFunction" (the
// modem lines the settings ask for, SetModemLine), "SetCommTimeouts"
// (SetTimeouts). A step that throws fails as an exception of that step, and a
// failure after the device was reached closes it again. An implementation
// provides the steps and the calls of an open line.
class DevicePort : public SerialPort {
public:
    static constexpr std::size_t InputQueueBytes = 1024;
    static constexpr std::size_t OutputQueueBytes = 1024;
    // Reads never wait: the window's thread must stay free for keys and
    // painting, so a read takes only what the device has already received.
    static constexpr std::chrono::milliseconds ReadWait{0};

    PortOpening Open(const ConnectTarget& target) override;
    // The open line's settings step on its own.
    PortStatus ChangeLine(const LineSettings& settings) override { return ApplySettings(settings); }
    bool Exists(const std::string& portName) const override;

protected:
    // Opens the device at path for reading and writing, for this holder
    // alone: a device another program holds, under whatever name, fails Held.
    virtual PortStatus OpenDevice(const std::string& path) = 0;
    // Sizes the queues that hold bytes between the device and the caller.
    virtual PortStatus SetupBuffers(std::size_t inputBytes, std::size_t outputBytes) = 0;
    virtual PortStatus ReadSettings(LineSettings& settings) = 0;
    // Sets the line's rate, framing and flow control; the modem lines are
    // set apart, by SetModemLine.
    virtual PortStatus ApplySettings(const LineSettings& settings) = 0;
    // How long Read waits when no byte is waiting.
    virtual PortStatus SetTimeouts(std::chrono::milliseconds readWait) = 0;

private:
    // The settings the device kept where it refused those asked for, read
    // back from it, in words.
    std::string SettingsKept(const LineSettings& asked);
};
