/*
 * Answers at most one port prompt itself and forwards the rest.
 */
#include "app/PresetConnectAnswer.h"

#include <utility>

// Answered tests the member, not the moved-from parameter, so Answer must stay declared before it.
PresetConnectAnswer::PresetConnectAnswer(UserDialogs& dialogs, std::string answer)
    : Dialogs(dialogs), Answer(std::move(answer)), Answered(Answer.empty())
{
}

std::optional<std::string> PresetConnectAnswer::AskPortSpec(const std::string& current)
{
    if (Answered)
        return Dialogs.AskPortSpec(current);
    Answered = true;
    return Answer;
}
