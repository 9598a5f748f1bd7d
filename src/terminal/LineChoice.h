#pragma once

#include "terminal/KeyMapping.h"

#include <string>

// What the settings command shows and takes: the connect answer the line
// runs at, every field given, and what Enter sends (--enter).
struct LineChoice {
    std::string Answer;
    EnterSends Enter = EnterSends::Cr;

    friend bool operator==(const LineChoice&, const LineChoice&) = default;
};
