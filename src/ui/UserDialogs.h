#pragma once

#include "terminal/AnswerOptions.h"
#include "terminal/LineChoice.h"

#include <optional>
#include <string>

// The questions the window's commands ask the user. The window shows real
// dialogs; tests answer them.
class UserDialogs {
public:
    virtual ~UserDialogs() = default;

    // The connect prompt; nullopt when cancelled. A remembered answer picked
    // brings the options it was kept with.
    virtual std::optional<AnswerWithOptions> AskConnectAnswer(const std::string& current) = 0;
    // A log file to create; nullopt when cancelled.
    virtual std::optional<std::string> AskLogFile() = 0;
    // A capture to make (its timing file goes beside it); nullopt when cancelled.
    virtual std::optional<std::string> AskCaptureFile() = 0;
    // A PNG file for the screen's picture; nullopt when cancelled.
    virtual std::optional<std::string> AskPictureFile() = 0;
    // A text file for the line monitor's rows; nullopt when cancelled.
    virtual std::optional<std::string> AskMonitorFile() = 0;
    // The hex send's text, checked as it is typed (ReadHexSend); nullopt when cancelled.
    virtual std::optional<std::string> AskHexSend() = 0;
    // The open line's settings, offering current, the answer checked as it is
    // typed (FindConnectAnswerFault); nullopt when cancelled.
    virtual std::optional<LineChoice> AskLineSettings(const LineChoice& current) = 0;
    // An existing text file to send; nullopt when cancelled.
    virtual std::optional<std::string> AskTextFile() = 0;
    // The clipboard's text in UTF-8; nullopt when it holds none.
    virtual std::optional<std::string> ClipboardText() = 0;
};
