#pragma once

#include "serial/DevicePort.h"

#include <QWinEventNotifier>

#include <windows.h>

#include <memory>
#include <string>

// A serial device through the Windows device interface itself: CreateFileA,
// SetupComm, GetCommState, SetCommState, EscapeCommFunction,
// SetCommTimeouts, ReadFile, WriteFile, SetCommBreak and ClearCommBreak on a
// handle opened for overlapped I/O. Arrivals are watched with WaitCommEvent,
// whose event the Qt event loop waits on, so that the window is woken when
// bytes come and reads never wait; writes are queued and handed on from the
// event loop as the device takes them. Every failure is the system's own
// code (GetLastError) at the failing call.
//
// Not QSerialPort: its Windows backend learns of its overlapped reads through
// an I/O completion port, and Wine (where the Windows build is tested) posts
// no completion for a serial port's WaitCommEvent after the first, so a
// QSerialPort there receives one burst and then nothing.
class WindowsSerialPort final : public DevicePort {
public:
    WindowsSerialPort();
    ~WindowsSerialPort() override;
    WindowsSerialPort(const WindowsSerialPort&) = delete;
    WindowsSerialPort& operator=(const WindowsSerialPort&) = delete;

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
    std::size_t QueuedOutput() const override { return Sending.size() + Waiting.size(); }

private:
    // One overlapped operation and the event it signals.
    struct Operation {
        Operation();
        ~Operation();
        Operation(const Operation&) = delete;
        Operation& operator=(const Operation&) = delete;
        void Reset();
        OVERLAPPED Overlapped{};
        HANDLE Event = nullptr;
        bool Pending = false;
    };

    bool IsOpen() const { return Handle != INVALID_HANDLE_VALUE; }
    void WatchArrivals();
    void Arrived();
    PortStatus StartSending();
    void Sent();
    void Failed(DWORD code);
    void Finish(Operation& operation);

    HANDLE Handle = INVALID_HANDLE_VALUE;
    HANDLE Guard = nullptr;           // keeps a second opener off the port where the system does not
    Operation Arrival;                // WaitCommEvent
    Operation Reading;                // ReadFile
    Operation Writing;                // WriteFile
    DWORD ArrivalMask = 0;
    DWORD ReadWaitMs = 0;
    QWinEventNotifier ArrivalNotifier;
    QWinEventNotifier WriteNotifier;
    std::string Sending;              // what the write under way hands over
    std::string Waiting;              // what waits behind it
    ModemLineStates Lines;            // as last set: Windows reads back only the inputs
    PortStatus LineFailure;           // a failure the event loop saw, for the next call to tell
    std::function<void()> Wake;
};
