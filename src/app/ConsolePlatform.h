#pragma once

#include "services/PlatformServices.h"

#include <cstdio>
#include <string>

// The machine's services for a session without a window that plays a
// capture at once: no time passes for it (the clock stands still, as
// QuietPlatform's does, so a pass of the pump is never cut short and no
// clock is read for each slice), no sound, and messages as lines on
// standard error, each line of a message after the one before it.
class ConsolePlatform final : public PlatformServices {
public:
    std::uint32_t GetTickCount() override { return 0; }
    void Beep(int, int) override {}
    void ShowMessage(const std::string& text) override
    {
        std::string line = "quillmoor: " + text;
        for (char& ch : line)
            if (ch == '\r')
                ch = ' ';
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    void Sleep(int) override {}
};
