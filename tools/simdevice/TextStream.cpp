/*
 * Generates numbered test text piece by piece, holding a single line in memory however long the
 * stream is. Next settles the size of a piece, then copies from the current line, calling MakeLine
 * whenever a new one starts. Offset and line number persist between calls, so the joined output is
 * the same whatever piece sizes the caller asks for.
 */
#include "simdevice/TextStream.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace {

constexpr std::size_t NumberDigits = 8;
constexpr std::size_t PatternLength = TextStream::LineLength - NumberDigits - 1 - 2;

// Every printable character from '!' on, enough of them for one line, twice
// over, so that a line's shifted pattern is one substring.
constexpr std::string_view DoubledPattern =
    "!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~"
    "!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";
constexpr std::size_t PatternPeriod = DoubledPattern.size() / 2;
static_assert(PatternPeriod >= PatternLength);

} // namespace

std::string TextStream::Next(std::size_t maxBytes)
{
    // The minimum is taken in 64 bits before narrowing, so a large remainder is not truncated
    // where size_t is smaller.
    std::size_t budget = static_cast<std::size_t>(std::min<std::uint64_t>(Remaining, maxBytes));
    // Where there is room beyond the current line, the piece ends at a line end.
    std::size_t toLineEnd = LineLength - LineOffset;
    // From offset 30 with a budget of 200, 50 bytes finish the line and 150 % 80 = 70 are dropped,
    // leaving 130. The budget never falls below toLineEnd, so trimming cannot produce an empty
    // piece.
    if (budget > toLineEnd)
        budget -= (budget - toLineEnd) % LineLength;
    std::string out;
    out.reserve(budget);
    while (out.size() < budget) {
        if (LineOffset == 0)
            MakeLine();
        std::size_t length = std::min(LineLength - LineOffset, budget - out.size());
        out.append(Line + LineOffset, length);
        LineOffset += length;
        if (LineOffset == LineLength) {
            LineOffset = 0;
            ++LineNumber;
        }
    }
    Remaining -= budget;
    return out;
}

void TextStream::MakeLine()
{
    std::uint64_t number = LineNumber;
    // Filled from the right with leading zeros: 42 becomes 00000042. Past 99999999 the higher
    // digits are lost and the printed number starts again at zero.
    for (std::size_t digit = NumberDigits; digit-- > 0; number /= 10)
        Line[digit] = static_cast<char>('0' + number % 10);
    Line[NumberDigits] = ' ';
    std::string_view pattern = DoubledPattern.substr(LineNumber % PatternPeriod, PatternLength);
    std::copy(pattern.begin(), pattern.end(), Line + NumberDigits + 1);
    Line[LineLength - 2] = '\r';
    Line[LineLength - 1] = '\n';
}

std::optional<std::uint64_t> ParseByteCount(std::string_view text)
{
    std::uint64_t unit = 1;
    if (!text.empty()) {
        switch (text.back()) {
        case 'k':
        case 'K':
            unit = 1024;
            break;
        case 'm':
        case 'M':
            unit = 1024 * 1024;
            break;
        default:
            break;
        }
        if (unit != 1)
            text.remove_suffix(1);
    }
    std::uint64_t count = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    // Parsing stops at the first non-digit, so "12x" fails the end test; a lone "k" is empty once
    // its suffix is removed.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    // Checked by division beforehand, because the unsigned product would wrap silently.
    if (count > std::numeric_limits<std::uint64_t>::max() / unit)
        return std::nullopt;
    return count * unit;
}
