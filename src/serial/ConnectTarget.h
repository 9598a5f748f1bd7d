#pragma once

#include <string>

// What an open asks for: a port as the user named it and its line settings.
struct ConnectTarget {
    // "ttyUSB0", a path ("/dev/serial/by-id/..."), or a network address
    // ("rfc2217://lab-pi:3000").
    std::string Port;
    // A settings text, "baud=115200 parity=n data=8 stop=1" with the keys
    // ApplySettingsText reads.
    std::string Settings;
};
