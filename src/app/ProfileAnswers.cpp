#include "app/ProfileAnswers.h"

std::optional<std::string> ProfileAnswers::AskConnectAnswer(const std::string& current)
{
    std::string held = current;
    // Each round is the user's: a prompt they answer or cancel.
    for (;;) {
        std::optional<std::string> answer = Dialogs.AskConnectAnswer(held);
        if (!answer || !answer->starts_with('@'))
            return answer;
        const std::string_view name = std::string_view(*answer).substr(1);
        const std::string fault = ProfileAnswerFault(Book, name);
        if (fault.empty())
            return FindProfile(Book.Profiles, name)->Answer()->Value;
        Platform.ShowMessage(fault);
        held = std::move(*answer);
    }
}
