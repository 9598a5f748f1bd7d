#pragma once

#include "screen/TextScreen.h"

#include <string>

// Row r as the shadow text holds it, trailing blanks removed.
inline std::string RowText(const TextScreen& screen, int row)
{
    std::string text;
    for (int col = 1; col <= ScreenColumns; ++col)
        text.push_back(static_cast<char>(screen.ShadowAt((col - 1) * ScreenRows + (row - 1))));
    return text.substr(0, text.find_last_not_of(' ') + 1);
}
