#pragma once

#include <optional>
#include <string>

// What differs between systems when the program starts. POSIX in
// SystemStart.cpp, Windows in SystemStartWindows.cpp.

// Lets what the program prints reach the console it was started from, where
// the system does not hand a windowed program its console by itself.
void ReachStartingConsole();

// The folder the program keeps what it remembers in between runs.
std::optional<std::string> RememberedAnswersFolder();

// The folder of the user's own settings for the program (the profiles' file).
std::optional<std::string> SettingsFolder();
