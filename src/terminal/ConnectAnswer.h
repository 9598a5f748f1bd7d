#pragma once

#include <optional>
#include <string>
#include <string_view>

// A port and its line settings, from an answer "<port>:<baud>".
struct ConnectTarget {
    std::string Port;
    std::string Settings;   // "baud=<baud> parity=n data=8 stop=1"
};

// Splits at the first ":"; the baud text is everything after it, unchanged.
// An answer without ":" names nothing to try.
std::optional<ConnectTarget> ParseConnectAnswer(std::string_view answer);
