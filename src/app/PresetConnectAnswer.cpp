/*
 * Gives the preset answer to the first connect prompt and passes later ones on.
 */
#include "app/PresetConnectAnswer.h"

#include <utility>

// Answered tests the member, not the moved-from parameter, so Answer must stay declared before it.
PresetConnectAnswer::PresetConnectAnswer(UserDialogs& dialogs, std::string answer)
    : ForwardingDialogs(dialogs), Answer(std::move(answer)), Answered(Answer.empty())
{
}

std::optional<AnswerWithOptions> PresetConnectAnswer::AskConnectAnswer(const std::string& current)
{
    if (Answered)
        return Dialogs.AskConnectAnswer(current);
    Answered = true;
    return AnswerWithOptions{Answer, std::nullopt};
}
