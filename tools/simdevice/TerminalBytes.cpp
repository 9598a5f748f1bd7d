/*
 * Every function here returns a finished byte string and sends nothing. Text controls begin with
 * ESC and graphics lines with DLE, and all numbers are written in decimal, unchecked.
 */
#include "simdevice/TerminalBytes.h"

namespace {

std::string Joined(std::initializer_list<int> numbers, char separator)
{
    std::string text;
    for (int n : numbers) {
        if (!text.empty())
            text += separator;
        text += std::to_string(n);
    }
    return text;
}

} // namespace

std::string GraphicsLine(std::string_view word, std::initializer_list<int> numbers)
{
    std::string line(1, ControlByte::Dle);
    line += word;
    // An empty list adds no blank after the word, so SizeQuery yields DLE, "?", CR, LF.
    if (numbers.size() != 0) {
        line += ' ';
        line += Joined(numbers, ' ');
    }
    line += CrLf;
    return line;
}

std::string SizeQuery() { return GraphicsLine("?", {}); }

std::string CursorTo(int row, int col)
{
    return std::string(1, ControlByte::Esc) + "[" + std::to_string(row) + ";" + std::to_string(col) + "H";
}

std::string Sgr(std::initializer_list<int> renditions)
{
    // Sgr({1, 31}) gives ESC[1;31m.
    return std::string(1, ControlByte::Esc) + "[" + Joined(renditions, ';') + "m";
}

std::string Styled(std::initializer_list<int> renditions, std::string_view text)
{
    std::string styled = Sgr(renditions);
    styled += text;
    styled += ResetRendition;
    return styled;
}
