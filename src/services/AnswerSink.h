#pragma once

#include <string_view>

// Where a stage of the inbound path sends what it answers the device (the
// ACK to ENQ, the graphics size reply); the terminal's outbound side decides
// when it leaves.
class AnswerSink {
public:
    virtual void Answer(std::string_view bytes) = 0;

protected:
    ~AnswerSink() = default;
};
