#pragma once

#include "screen/TextScreen.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The screen as plain text: 24 lines of exactly 80 bytes, trailing blanks kept.
std::array<std::string, ScreenRows> TextWindowLines(const TextScreen& screen);

// The history's rows, oldest first, then the screen's 24 lines, all as above.
std::vector<std::string> TextWindowLinesWithHistory(const TextScreen& screen);

// The character a screen byte shows as, for text the user copies: code page
// 437, the pictures of the screen font included.
char32_t ScreenCharToUnicode(std::uint8_t byte);

// A run of screen bytes as those characters.
std::u32string ScreenTextToUnicode(std::string_view bytes);
