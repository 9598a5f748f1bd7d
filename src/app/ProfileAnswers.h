#pragma once

#include "app/ForwardingDialogs.h"
#include "app/ProfileStart.h"
#include "services/PlatformServices.h"

// The connect prompt taking @NAME for the answer of the profile NAME. Only
// the answer: the profile's other options are the window's start (its log,
// capture, scale, what Enter sends), which the session has chosen already
// and a prompt does not undo. A name without a profile, or a profile without
// an answer, is told and the prompt comes back holding it.
class ProfileAnswers final : public ForwardingDialogs {
public:
    ProfileAnswers(UserDialogs& dialogs, const ProfileBook& book, PlatformServices& platform)
        : ForwardingDialogs(dialogs), Book(book), Platform(platform)
    {
    }

    std::optional<AnswerWithOptions> AskConnectAnswer(const std::string& current) override;

private:
    const ProfileBook& Book;
    PlatformServices& Platform;
};
