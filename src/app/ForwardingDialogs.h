/*
 * Hands every prompt unchanged to another set of dialogs held by reference. A subclass overrides
 * just the prompts it answers itself and calls Dialogs for the rest. As each such class is itself
 * a UserDialogs, they can be stacked, a prompt passing from the outer one inwards.
 */
#pragma once

#include "ui/UserDialogs.h"

// The dialogs passed on to others, for a class that answers some of them itself.
class ForwardingDialogs : public UserDialogs {
public:
    explicit ForwardingDialogs(UserDialogs& dialogs) : Dialogs(dialogs) {}

    std::optional<AnswerWithOptions> AskConnectAnswer(const std::string& current) override
    {
        return Dialogs.AskConnectAnswer(current);
    }
    std::optional<std::string> AskLogFile() override { return Dialogs.AskLogFile(); }
    std::optional<std::string> AskCaptureFile() override { return Dialogs.AskCaptureFile(); }
    std::optional<std::string> AskPictureFile() override { return Dialogs.AskPictureFile(); }
    std::optional<std::string> AskMonitorFile() override { return Dialogs.AskMonitorFile(); }
    std::optional<std::string> AskHexSend() override { return Dialogs.AskHexSend(); }
    std::optional<LineChoice> AskLineSettings(const LineChoice& current) override { return Dialogs.AskLineSettings(current); }
    std::optional<std::string> AskTextFile() override { return Dialogs.AskTextFile(); }
    std::optional<std::string> ClipboardText() override { return Dialogs.ClipboardText(); }

protected:
    // Held by reference, not owned: the dialogs passed in must outlive this object.
    UserDialogs& Dialogs;
};
