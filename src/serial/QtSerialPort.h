#pragma once

#include "serial/DevicePort.h"

#include <QSerialPort>

// A serial device through QSerialPort. Writes queue inside QSerialPort and go
// out whenever the device is ready: from the Qt event loop, and from Read.
// Qt keeps the system's text of a failure but not its code, so each call into
// Qt runs with errno cleared and the code is read straight after.
class QtSerialPort final : public DevicePort {
public:
    QtSerialPort();

    PortStatus OpenDevice(const std::string& path) override;
    PortStatus SetupBuffers(std::size_t inputBytes, std::size_t outputBytes) override;
    PortStatus ReadSettings(LineSettings& settings) override;
    PortStatus ApplySettings(const LineSettings& settings) override;
    PortStatus SetModemLine(ModemLine line, bool on) override;
    PortStatus ReadModemLines(ModemLineStates& states) override;
    PortStatus SetTimeouts(std::chrono::milliseconds readWait) override;
    PortStatus Read(std::span<std::uint8_t> into, std::size_t& count) override;
    void SetReceiveWake(std::function<void()> wake) override { Wake = std::move(wake); }
    PortStatus Write(std::string_view bytes) override;
    PortStatus SetBreak(bool on) override;
    void Close() override;
    std::size_t QueuedOutput() const override { return static_cast<std::size_t>(Port.bytesToWrite()); }

private:
    bool LineFailed() const;
    // Has Qt watch the device for the next bytes again.
    void WatchAgain();

    QSerialPort Port;
    int ReadWaitMs = 0;
    std::function<void()> Wake;
};
