#pragma once

#include "screen/TextScreen.h"
#include "terminal/SearchWay.h"

#include <array>
#include <compare>
#include <optional>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The screen as the text window shows it: 24 lines of exactly 80 characters,
// trailing blanks kept, each the character its cell shows: the code page 437
// character of its glyph, pictures included, or with --utf8 the one that
// arrived (β where the glyph is that of ß).
std::array<std::u32string, ScreenRows> TextWindowLines(const TextScreen& screen);

// The history's rows, oldest first, then the screen's 24 lines, all as above.
std::vector<std::u32string> TextWindowLinesWithHistory(const TextScreen& screen);

// The glyph of the screen font a character of those lines is drawn with, as
// the screen drew it; the box that stands for a missing glyph where there is none.
std::uint8_t GlyphOf(char32_t character);

// A place between two characters of the text window: Column 0 is before the
// first character of Line, the line's length after its last.
struct TextPosition {
    int Line = 0;
    int Column = 0;

    friend auto operator<=>(const TextPosition&, const TextPosition&) = default;
};

// The characters between two places as the user copies them: the lines
// joined by LF, each without the blanks that end it (as terminals copy). The
// places may come in either order and are kept inside the text.
std::u32string CopiedText(const std::vector<std::u32string>& lines, TextPosition from, TextPosition to);

// The run of non-blank characters that the given column of a line touches,
// as the columns before it and after it; an empty range on a blank.
std::pair<int, int> WordAround(std::u32string_view line, int column);

// Where text is found in the lines, within one line: forward, the first match
// that begins at `from` or later; backward, the last that begins before it.
// Nothing for no text.
std::optional<TextPosition> FindText(const std::vector<std::u32string>& lines, std::u32string_view text, TextPosition from,
                                     SearchWay way);
