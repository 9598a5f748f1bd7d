#pragma once

#include <string>
#include <vector>

// A program started as a child process with one of its standard streams on
// a pipe to the test.
struct PipedChild {
    int Pid = -1;     // -1 when it did not start
    int Output = -1;  // the pipe's read end; -1 when there is none
};

// Starts words[0], a path, with words as its arguments; its `stream`
// (STDOUT_FILENO or STDERR_FILENO) goes into the pipe, the others are ours.
PipedChild SpawnPiped(std::vector<std::string> words, int stream);
