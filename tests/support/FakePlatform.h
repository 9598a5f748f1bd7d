#pragma once

#include "services/PlatformServices.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

// A clock the test moves by hand, and a record of beeps and messages. The
// wall clock moves with it, from WallStart, at the offset the test sets.
class FakePlatform : public PlatformServices {
public:
    std::uint32_t Now = 0;
    WallTime WallStart{1'799'067'802'000, 0};   // 2027-01-04T13:03:22.000 UTC
    std::vector<std::pair<int, int>> Beeps;
    std::vector<std::string> Messages;
    // Runs while a message is on the screen, as the nested event loop of a
    // real message box runs the timers.
    std::function<void()> WhileShowing;

    std::uint32_t GetTickCount() override { return Now; }
    void Beep(int hz, int ms) override { Beeps.emplace_back(hz, ms); }
    void ShowMessage(const std::string& text) override
    {
        Messages.push_back(text);
        if (WhileShowing)
            WhileShowing();
    }
    void Sleep(int ms) override { Now += static_cast<std::uint32_t>(ms); }
    WallTime WallClock() override { return {WallStart.UnixMs + Now, WallStart.OffsetMinutes}; }

    void Advance(std::uint32_t ms) { Now += ms; }
};
