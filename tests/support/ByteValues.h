#pragma once

#include <string>

// Every byte value once, 0 to 255: what a line must carry untouched.
inline std::string EveryByteValue()
{
    std::string all;
    for (int value = 0; value < 256; ++value)
        all.push_back(static_cast<char>(value));
    return all;
}
