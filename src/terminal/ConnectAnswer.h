#pragma once

#include <optional>
#include <string>
#include <string_view>

// The parts of an answer "<port>:<baud>". They are read from the right: the
// baud is what follows the last ":", and the port everything before it, so
// that a port name may hold colons (/dev/serial/by-path/pci-0000:00:14.0-...).
struct ConnectAnswerFields {
    std::string_view Port;
    std::string_view Baud;   // as typed, possibly empty or not a number
};

// Nothing when the answer holds no ":", which names nothing to try.
std::optional<ConnectAnswerFields> SplitConnectAnswer(std::string_view answer);

// A port and its line settings, from an answer "<port>:<baud>".
struct ConnectTarget {
    std::string Port;
    std::string Settings;   // "baud=<baud> parity=n data=8 stop=1"
};

std::optional<ConnectTarget> ParseConnectAnswer(std::string_view answer);
