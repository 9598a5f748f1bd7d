/*
 * Supplies a clock that stays at 0, and beeps, messages and sleeps that return at once.
 */
#pragma once

#include "services/PlatformServices.h"

// Platform services that cost nothing.
class QuietPlatform : public PlatformServices {
public:
    std::uint32_t GetTickCount() override { return 0; }
    void Beep(int, int) override {}
    void ShowMessage(const std::string&) override {}
    void Sleep(int) override {}
};
