#include "app/SystemStart.h"

#include "terminal/RememberedAnswers.h"
#include "terminal/UserFolder.h"

#include <cstdlib>

// A program started from a shell has the shell's terminal already.
void ReachStartingConsole() {}

std::optional<std::string> RememberedAnswersFolder()
{
    return StateFolder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
}

std::optional<std::string> SettingsFolder()
{
    return UserFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"), ".config");
}
