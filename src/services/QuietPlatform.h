#pragma once

#include "services/AnswerSink.h"
#include "services/PlatformServices.h"

// Services for a session nobody watches, as the tools and benchmarks run it:
// a clock that stands still, no sound, and messages nobody has to dismiss.
class QuietPlatform final : public PlatformServices {
public:
    std::uint32_t GetTickCount() override { return 0; }
    void Beep(int, int) override {}
    void ShowMessage(const std::string&) override {}
    void Sleep(int) override {}
};

// Answers to a device that is not there.
class DroppedAnswers final : public AnswerSink {
public:
    void Answer(std::string_view) override {}
};
