#pragma once

#include "capture/CaptureReader.h"
#include "serial/SerialPort.h"
#include "services/PlatformServices.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// How fast a capture plays: at its recorded pace times Speed, or all at once.
struct ReplayPace {
    double Speed = 1;
    bool Instant = false;
};

// A capture played as a port: what it received comes out of Read when its
// time has come on the platform's clock, counted from the open; what is
// written goes nowhere. Opening it, whatever the name, plays the capture
// from its start. The receive wake runs when bytes come due: the port asks
// for a wake-up after a delay (WakeIn, a timer of the window's) and, when it
// has gone off (TimerFired), runs the wake as a device's data would.
class ReplayPort final : public SerialPort {
public:
    using TimerRequest = std::function<void(std::uint32_t ms)>;

    ReplayPort(PlatformServices& platform, std::string capture, ReplayPace pace, TimerRequest wakeIn)
        : Platform(platform), Capture(std::move(capture)), Pace(pace), WakeIn(std::move(wakeIn))
    {
    }

    // The line runs at the answer's settings, as a device's would.
    PortOpening Open(const ConnectTarget& target) override;
    PortStatus Read(std::span<std::uint8_t> into, std::size_t& count) override;
    void SetReceiveWake(std::function<void()> wake) override { Wake = std::move(wake); }
    // Keys and answers reach no device.
    PortStatus Write(std::string_view) override { return PortStatus::Success(); }
    PortStatus SetBreak(bool) override { return PortStatus::Success(); }
    // The capture plays as it was recorded, whatever the line is set to.
    PortStatus ChangeLine(const LineSettings&) override { return PortStatus::Success(); }
    void Close() override;
    bool Exists(const std::string&) const override { return true; }
    std::string LineNotes(bool answersOverdue) const override;

    // The wake-up asked for is due.
    void TimerFired();
    // Whether everything the capture received has been read.
    bool Finished() const { return !Reader.NextAt(); }

private:
    // Where the capture's own time stands now, in its microseconds.
    std::uint64_t PlayedTo();
    void AskForWake();

    PlatformServices& Platform;
    const std::string Capture;
    const ReplayPace Pace;
    TimerRequest WakeIn;
    std::function<void()> Wake;
    CaptureReader Reader;
    std::uint64_t ElapsedMsSinceOpen = 0;
    std::uint32_t LastLook = 0;
};
