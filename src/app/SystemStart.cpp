#include "app/SystemStart.h"

#include "terminal/RememberedAnswers.h"

#include <cstdlib>

// A program started from a shell has the shell's terminal already.
void ReachStartingConsole() {}

std::optional<std::string> RememberedAnswersFolder()
{
    return StateFolder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
}
