#pragma once

#include "screen/TextScreen.h"

#include <array>
#include <compare>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The screen as plain text: 24 lines of exactly 80 bytes, trailing blanks kept.
std::array<std::string, ScreenRows> TextWindowLines(const TextScreen& screen);

// The history's rows, oldest first, then the screen's 24 lines, all as above.
std::vector<std::string> TextWindowLinesWithHistory(const TextScreen& screen);

// A run of screen bytes as the characters they show, for text the user
// copies: code page 437, the pictures of the screen font included.
std::u32string ScreenTextToUnicode(std::string_view bytes);

// A place between two characters of the text window: Column 0 is before the
// first character of Line, the line's length after its last.
struct TextPosition {
    int Line = 0;
    int Column = 0;

    friend auto operator<=>(const TextPosition&, const TextPosition&) = default;
};

// The characters between two places as the user copies them: the lines
// joined by LF, each without the blanks that end it (as terminals copy),
// each byte as ScreenTextToUnicode gives it. The places may come in either
// order and are kept inside the text.
std::u32string CopiedText(const std::vector<std::string>& lines, TextPosition from, TextPosition to);

// The run of non-blank characters that the given column of a line touches,
// as the columns before it and after it; an empty range on a blank.
std::pair<int, int> WordAround(std::string_view line, int column);
