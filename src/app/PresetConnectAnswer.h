#pragma once

#include "app/ForwardingDialogs.h"

#include <string>

// The dialogs with the first connect prompt answered beforehand (from the
// command line or QUILLMOOR_CONNECT), so that the window starts connected. A
// port that fails to open shows the usual message and then the real prompt,
// holding that answer.
class PresetConnectAnswer final : public ForwardingDialogs {
public:
    // An empty answer presets nothing: every prompt is the real one.
    PresetConnectAnswer(UserDialogs& dialogs, std::string answer);

    std::optional<AnswerWithOptions> AskConnectAnswer(const std::string& current) override;
    // The answer was used elsewhere: every prompt is the real one.
    void Withdraw() { Answered = true; }

private:
    std::string Answer;
    bool Answered;
};
