/*
 * Repeats the connect prompt until the answer is a plain one, a cancel, or an @NAME whose profile
 * has an answer.
 */
#include "app/ProfileAnswers.h"

std::optional<AnswerWithOptions> ProfileAnswers::AskConnectAnswer(const std::string& current)
{
    std::string held = current;
    // Each round is the user's: a prompt they answer or cancel.
    for (;;) {
        std::optional<AnswerWithOptions> answer = Dialogs.AskConnectAnswer(held);
        if (!answer || !answer->Answer.starts_with('@'))
            return answer;
        const std::string_view name = std::string_view(answer->Answer).substr(1);
        const std::string fault = ProfileAnswerFault(Book, name);
        // No fault means the profile exists and has an answer, so neither pointer is null.
        if (fault.empty())
            return AnswerWithOptions{FindProfile(Book.Profiles, name)->Answer()->Value, std::nullopt};
        Platform.ShowMessage(fault);
        // The move comes last, as name views this string.
        held = std::move(answer->Answer);
    }
}
