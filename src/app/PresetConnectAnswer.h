#pragma once

#include "ui/UserDialogs.h"

#include <string>

// The dialogs with the first connect prompt answered beforehand (from the
// command line or QUILLMOOR_CONNECT), so that the window starts connected. A
// port that fails to open shows the usual message and then the real prompt,
// holding that answer.
class PresetConnectAnswer final : public UserDialogs {
public:
    // An empty answer presets nothing: every prompt is the real one.
    PresetConnectAnswer(UserDialogs& dialogs, std::string answer);

    std::optional<std::string> AskConnectAnswer(const std::string& current) override;
    // The answer was used elsewhere: every prompt is the real one.
    void Withdraw() { Answered = true; }
    std::optional<std::string> AskLogFile() override { return Dialogs.AskLogFile(); }
    std::optional<std::string> AskCaptureFile() override { return Dialogs.AskCaptureFile(); }
    std::optional<std::string> AskPictureFile() override { return Dialogs.AskPictureFile(); }
    std::optional<std::string> AskMonitorFile() override { return Dialogs.AskMonitorFile(); }
    std::optional<std::string> AskHexSend() override { return Dialogs.AskHexSend(); }
    std::optional<LineChoice> AskLineSettings(const LineChoice& current) override { return Dialogs.AskLineSettings(current); }
    std::optional<std::string> AskTextFile() override { return Dialogs.AskTextFile(); }
    std::optional<std::string> ClipboardText() override { return Dialogs.ClipboardText(); }

private:
    UserDialogs& Dialogs;
    std::string Answer;
    bool Answered;
};
