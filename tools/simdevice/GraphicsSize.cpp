/*
 * Parses a size reply by taking separators and numbers off the front of a view, and accepts it
 * only if nothing is left over and both sides lie within the bounds.
 */
#include "simdevice/GraphicsSize.h"

#include <charconv>

namespace {

bool IsSeparator(char ch) { return ch == ' ' || ch == ',' || ch == ';'; }

std::string_view SkipSeparators(std::string_view text)
{
    while (!text.empty() && IsSeparator(text.front()))
        text.remove_prefix(1);
    return text;
}

// Reads a decimal number at the start of text and removes it from text.
std::optional<int> TakeNumber(std::string_view& text)
{
    int value = 0;
    // from_chars skips no blanks and reports overflow as an error, so a number too large for int
    // gives nullopt.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end == text.data())
        return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
}

} // namespace

std::optional<GraphicsSize> ParseSizeReply(std::string_view reply)
{
    std::string_view rest = SkipSeparators(reply);
    std::optional<int> width = TakeNumber(rest);
    rest = SkipSeparators(rest);
    std::optional<int> height = TakeNumber(rest);
    // "640 288 1" fails here on the leftover 1.
    if (!width || !height || !SkipSeparators(rest).empty())
        return std::nullopt;
    if (*width < MinGraphicsWidth || *width > MaxGraphicsSide || *height < MinGraphicsHeight ||
        *height > MaxGraphicsSide)
        return std::nullopt;
    return GraphicsSize{*width, *height};
}
