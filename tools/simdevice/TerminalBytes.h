#pragma once

#include "services/ControlBytes.h"

#include <initializer_list>
#include <string>
#include <string_view>

// The byte forms the device sends to draw on the terminal.

inline constexpr char CtrlC = '\x03';

inline constexpr std::string_view CrLf = "\r\n";
inline constexpr std::string_view Prompt = "> ";

// A graphics command line: DLE, the word and its numbers, CR. The LF after it
// is the one the terminal drops after a command it has carried out, so that
// on a terminal without graphics the line still stands on a row of its own.
std::string GraphicsLine(std::string_view word, std::initializer_list<int> numbers);

// The graphics size query, "?" as a command line of its own.
std::string SizeQuery();

// ESC [ row ; col H: rows 1..24, columns 1..80.
std::string CursorTo(int row, int col);

// ESC [ n1 ; n2 ... m: colours 30-37 and 40-47, 0 resets, 1 bold, 2 dim, 4 underline, 7 reverse.
std::string Sgr(std::initializer_list<int> renditions);

// Text in the given renditions, all renditions reset after it.
std::string Styled(std::initializer_list<int> renditions, std::string_view text);

// Erase the whole text screen and home the cursor.
inline constexpr std::string_view EraseScreen = "\x1b[2J";
inline constexpr std::string_view ResetRendition = "\x1b[0m";
