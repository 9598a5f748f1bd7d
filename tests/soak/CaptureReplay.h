#pragma once

#include "PtyTerminal.h"

#include <filesystem>
#include <string>

// Captured output of real programs, replayed into the terminal.

// The bytes of a capture file.
std::string ReadCapture(const std::filesystem::path& path);

// What replaying a capture over a pseudo-terminal left: the first bound the
// session broke ("" when none) and whether every byte got through.
struct ReplayOutcome {
    std::string Fault;
    bool Delivered = false;
};

// The device sends the capture; the session's bounds are checked after every tick.
ReplayOutcome ReplayOverPty(PtyTerminal& pty, const std::string& capture);
