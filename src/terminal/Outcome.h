#pragma once

#include <optional>
#include <string>

// What the window does next, once the command, tick or wake that returned it
// has returned: the core shows nothing itself, so that no dialog ever runs
// inside a pump tick, a receive or a port's wake, and the rest of a tick
// never runs behind a dialog's back.
struct Outcome {
    enum class Kind {
        Nothing,
        Failure,   // show Text, a message with one OK button; then ask, if Ask holds an answer
        Ask,       // ask for a connect answer, the prompt holding Ask
        Open,      // the line is open: Text is the line the caption shows
        Waiting,   // an open goes on, or a lost port is waited for
    };

    Kind What = Kind::Nothing;
    std::string Text;
    std::optional<std::string> Ask;

    static Outcome Failure(std::string message, std::optional<std::string> askAfter = std::nullopt)
    {
        return {Kind::Failure, std::move(message), std::move(askAfter)};
    }
    static Outcome Asking(std::string held) { return {Kind::Ask, {}, std::move(held)}; }
    static Outcome Opened(std::string line) { return {Kind::Open, std::move(line), std::nullopt}; }
    static Outcome Waits() { return {Kind::Waiting, {}, std::nullopt}; }
};
