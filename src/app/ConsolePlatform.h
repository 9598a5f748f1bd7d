#pragma once

#include "services/PlatformServices.h"

#include <chrono>
#include <cstdio>
#include <string>

// The machine's services for a session without a window: the steady clock,
// no sound, and messages as lines on standard error, each line of a message
// after the one before it.
class ConsolePlatform final : public PlatformServices {
public:
    std::uint32_t GetTickCount() override
    {
        using namespace std::chrono;
        return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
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
