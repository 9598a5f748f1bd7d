/*
 * Gives the screen and its history as lines of raw bytes, and picks copied text and words out of
 * such lines. Bytes stay in the screen's own code until ScreenTextToUnicode converts them, so
 * columns and byte offsets are the same thing throughout. Spaces and NULs both count as blank.
 */
#include "terminal/TextWindow.h"

#include "screen/CodePage437.h"

#include <algorithm>

std::array<std::string, ScreenRows> TextWindowLines(const TextScreen& screen)
{
    std::array<std::string, ScreenRows> lines;
    for (int row = 1; row <= ScreenRows; ++row) {
        std::string& line = lines[row - 1];
        line.reserve(ScreenColumns);
        // Cells are stored column by column, so neighbours in a row lie ScreenRows apart: with 24
        // rows, row 3 of column 2 is at index 26.
        for (int col = 1; col <= ScreenColumns; ++col)
            line.push_back(static_cast<char>(screen.ShadowAt((col - 1) * ScreenRows + (row - 1))));
    }
    return lines;
}

std::vector<std::string> TextWindowLinesWithHistory(const TextScreen& screen)
{
    const ScrollHistory& history = screen.History();
    std::vector<std::string> lines;
    lines.reserve(history.Size() + ScreenRows);
    for (std::size_t index = 0; index < history.Size(); ++index) {
        std::string& line = lines.emplace_back();
        line.reserve(ScreenColumns);
        for (const Cell& cell : history.Row(index))
            line.push_back(static_cast<char>(cell.Char));
    }
    for (std::string& line : TextWindowLines(screen))
        lines.push_back(std::move(line));
    return lines;
}

std::u32string ScreenTextToUnicode(std::string_view bytes)
{
    std::u32string text;
    text.reserve(bytes.size());
    // The cast keeps bytes from 128 up positive where char is signed.
    for (char byte : bytes)
        text.push_back(CodePage437ToUnicode(static_cast<std::uint8_t>(byte)));
    return text;
}

namespace {

TextPosition Inside(const std::vector<std::string>& lines, TextPosition place)
{
    if (lines.empty())
        return {};
    // The line is clamped first because the column's limit is read from that line.
    place.Line = std::clamp(place.Line, 0, static_cast<int>(lines.size()) - 1);
    place.Column = std::clamp(place.Column, 0, static_cast<int>(lines[place.Line].size()));
    return place;
}

bool IsBlank(char byte)
{
    return byte == ' ' || byte == '\0';
}

// Where the line's last non-blank character ends.
std::size_t LengthWithoutTrailingBlanks(std::string_view line)
{
    std::size_t length = line.size();
    while (length > 0 && IsBlank(line[length - 1]))
        --length;
    return length;
}

} // namespace

std::u32string CopiedText(const std::vector<std::string>& lines, TextPosition from, TextPosition to)
{
    from = Inside(lines, from);
    to = Inside(lines, to);
    if (to < from)
        std::swap(from, to);
    std::u32string text;
    // Without lines both places are {0, 0}, which would still enter the loop; the empty test
    // prevents indexing nothing.
    for (int line = from.Line; line <= to.Line && !lines.empty(); ++line) {
        const std::string_view bytes = lines[line];
        const std::size_t shown = LengthWithoutTrailingBlanks(bytes);
        const std::size_t end = std::min<std::size_t>(line == to.Line ? to.Column : bytes.size(), shown);
        // Limiting the start to the end gives an empty piece when the selection begins in trailing
        // blanks: for "ab" and blanks from column 5, both become 2.
        const std::size_t begin = std::min<std::size_t>(line == from.Line ? from.Column : 0, end);
        text += ScreenTextToUnicode(bytes.substr(begin, end - begin));
        if (line != to.Line)
            text.push_back(U'\n');
    }
    return text;
}

std::pair<int, int> WordAround(std::string_view line, int column)
{
    const int length = static_cast<int>(line.size());
    column = std::clamp(column, 0, length);
    // The length test comes first, as a column at the line's end has no byte to look at.
    if (column == length || IsBlank(line[column]))
        return {column, column};
    // Widens both ways from the column: in "ls -la", column 4 gives {3, 6}, the end being one past
    // the last character.
    int begin = column;
    while (begin > 0 && !IsBlank(line[begin - 1]))
        --begin;
    int end = column;
    while (end < length && !IsBlank(line[end]))
        ++end;
    return {begin, end};
}
