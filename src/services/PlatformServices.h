#pragma once

#include "services/WallClock.h"

#include <cstdint>
#include <string>

// What the core asks of the machine it runs on. The window provides the real
// services; tests provide a fake clock and record beeps and messages.
class PlatformServices {
public:
    virtual ~PlatformServices() = default;

    // Milliseconds since some start, 32 bits, wrapping.
    virtual std::uint32_t GetTickCount() = 0;

    // Starts a tone and returns at once; a tone already sounding absorbs the request.
    virtual void Beep(int hz, int ms) = 0;

    // A modal message with one OK button; returns when it is dismissed. The
    // window's: the core hands what to tell back to it (Outcome), since a
    // modal runs a nested event loop and must never open inside a tick.
    virtual void ShowMessage(const std::string& text) = 0;

    // Blocks for ms milliseconds.
    virtual void Sleep(int ms) = 0;

    // The wall clock, for time stamps a person reads.
    virtual WallTime WallClock() { return SystemWallClock(); }
};

// Milliseconds from the tick count `since` to `now`, correct across the wrap of
// the 32-bit counter.
constexpr std::uint64_t ElapsedMs(std::uint32_t now, std::uint32_t since)
{
    return static_cast<std::uint32_t>(now - since);
}
