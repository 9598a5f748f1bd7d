#pragma once

#include "screen/TextScreen.h"

#include <string>

// Row r's characters, trailing blanks removed.
inline std::string RowText(const TextScreen& screen, int row)
{
    std::string text;
    for (int col = 1; col <= ScreenColumns; ++col)
        text.push_back(static_cast<char>(screen.CellAt(col, row).Char));
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// Every cell's character, row by row: two screens that show the same text.
inline std::string ScreenCharacters(const TextScreen& screen)
{
    std::string text;
    for (int row = 1; row <= ScreenRows; ++row)
        for (int col = 1; col <= ScreenColumns; ++col)
            text.push_back(static_cast<char>(screen.CellAt(col, row).Char));
    return text;
}

// Row index of the history (0 the oldest), trailing blanks removed.
inline std::string HistoryRowText(const ScrollHistory& history, std::size_t index)
{
    std::string text;
    for (const Cell& cell : history.Row(index))
        text.push_back(static_cast<char>(cell.Char));
    return text.substr(0, text.find_last_not_of(' ') + 1);
}
