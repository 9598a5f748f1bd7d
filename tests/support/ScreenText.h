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

// Row index of the history (0 the oldest), trailing blanks removed.
inline std::string HistoryRowText(const ScrollHistory& history, std::size_t index)
{
    std::string text;
    for (const Cell& cell : history.Row(index))
        text.push_back(static_cast<char>(cell.Char));
    return text.substr(0, text.find_last_not_of(' ') + 1);
}
