#pragma once

#include "services/AnswerSink.h"

#include <string>
#include <string_view>

// Keeps every answer sent to the device, in order.
struct RecordingAnswers final : AnswerSink {
    std::string Sent;
    void Answer(std::string_view bytes) override { Sent.append(bytes); }
};
