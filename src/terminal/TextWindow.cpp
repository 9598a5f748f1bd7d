/*
 * Turns the screen and its scroll history into plain lines of characters, and answers questions
 * about places in such lines: what a selection copies, which word a column touches, where a text
 * occurs. The row conversion feeds the line builders; the copy, word and search functions work on
 * whatever lines they are handed and keep no state. A line and column therefore refer to the
 * vector passed in, and with history in front, a screen row's index is shifted by the history's
 * size.
 */
#include "terminal/TextWindow.h"

#include "screen/CharInterpreter.h"
#include "screen/CodePage437.h"

#include <algorithm>

namespace {

std::u32string LineOf(const CellRow& row)
{
    std::u32string line(ScreenColumns, U' ');
    for (std::size_t col = 0; col < line.size(); ++col)
        line[col] = row.CharacterAt(col);
    return line;
}

// The line is clamped before it is used to look up the column's limit. Without lines there is no
// valid upper bound to clamp to, so the start place is returned.
TextPosition Inside(const std::vector<std::u32string>& lines, TextPosition place)
{
    if (lines.empty())
        return {};
    place.Line = std::clamp(place.Line, 0, static_cast<int>(lines.size()) - 1);
    place.Column = std::clamp(place.Column, 0, static_cast<int>(lines[place.Line].size()));
    return place;
}

bool IsBlank(char32_t character)
{
    return character == U' ';
}

// Where the line's last non-blank character ends.
std::size_t LengthWithoutTrailingBlanks(std::u32string_view line)
{
    std::size_t length = line.size();
    while (length > 0 && IsBlank(line[length - 1]))
        --length;
    return length;
}

} // namespace

std::array<std::u32string, ScreenRows> TextWindowLines(const TextScreen& screen)
{
    std::array<std::u32string, ScreenRows> lines;
    for (int row = 1; row <= ScreenRows; ++row)
        lines[row - 1] = LineOf(screen.RowAt(row));
    return lines;
}

std::vector<std::u32string> TextWindowLinesWithHistory(const TextScreen& screen)
{
    const ScrollHistory& history = screen.History();
    std::vector<std::u32string> lines;
    lines.reserve(history.Size() + ScreenRows);
    for (std::size_t index = 0; index < history.Size(); ++index)
        lines.push_back(LineOf(history.Row(index)));
    for (std::u32string& line : TextWindowLines(screen))
        lines.push_back(std::move(line));
    return lines;
}

std::uint8_t GlyphOf(char32_t character)
{
    return UnicodeToCodePage437(character).value_or(CharInterpreter::NoGlyph);
}

// Both places are clamped before they are compared, so the swap sees real positions. Trailing
// blanks are cut even inside the selection: on a line showing "ab cd", a selection starting at
// column 10 has begin and end both at 5 and adds nothing but its LF.
std::u32string CopiedText(const std::vector<std::u32string>& lines, TextPosition from, TextPosition to)
{
    from = Inside(lines, from);
    to = Inside(lines, to);
    if (to < from)
        std::swap(from, to);
    std::u32string text;
    for (int line = from.Line; line <= to.Line && !lines.empty(); ++line) {
        const std::u32string_view characters = lines[line];
        const std::size_t shown = LengthWithoutTrailingBlanks(characters);
        const std::size_t end = std::min<std::size_t>(line == to.Line ? to.Column : characters.size(), shown);
        const std::size_t begin = std::min<std::size_t>(line == from.Line ? from.Column : 0, end);
        text += characters.substr(begin, end - begin);
        if (line != to.Line)
            text.push_back(U'\n');
    }
    return text;
}

std::pair<int, int> WordAround(std::u32string_view line, int column)
{
    const int length = static_cast<int>(line.size());
    column = std::clamp(column, 0, length);
    // The length test comes first because a column at the line's end has no character to look at.
    // In "ab cd", column 3 gives {3, 5} and column 2, the blank, gives {2, 2}.
    if (column == length || IsBlank(line[column]))
        return {column, column};
    int begin = column;
    while (begin > 0 && !IsBlank(line[begin - 1]))
        --begin;
    int end = column;
    while (end < length && !IsBlank(line[end]))
        ++end;
    return {begin, end};
}

std::optional<TextPosition> FindText(const std::vector<std::u32string>& lines, std::u32string_view text, TextPosition from,
                                     SearchWay way)
{
    if (text.empty() || lines.empty())
        return std::nullopt;
    const int count = static_cast<int>(lines.size());
    if (way == SearchWay::Forward) {
        for (int line = std::max(from.Line, 0); line < count; ++line) {
            const std::size_t start = line == from.Line ? static_cast<std::size_t>(std::max(from.Column, 0)) : 0;
            if (const std::size_t at = lines[line].find(text, start); at != std::u32string::npos)
                return TextPosition{line, static_cast<int>(at)};
        }
        return std::nullopt;
    }
    // A start below the last line searches the last line whole. At column 0 nothing begins earlier
    // in that line; skipping it also keeps -1 from turning into npos, which would search all of
    // it.
    for (int line = std::min(from.Line, count - 1); line >= 0; --line) {
        // The last match that begins before `from`: at from.Column - 1 at most.
        if (line == from.Line && from.Column <= 0)
            continue;
        // rfind limits where a match begins, not where it ends: from column 5, a match beginning
        // at 4 counts though it reaches past 5.
        const std::size_t before = line == from.Line ? static_cast<std::size_t>(from.Column - 1) : std::u32string::npos;
        if (const std::size_t at = lines[line].rfind(text, before); at != std::u32string::npos)
            return TextPosition{line, static_cast<int>(at)};
    }
    return std::nullopt;
}
