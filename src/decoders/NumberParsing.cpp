#include "decoders/NumberParsing.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace {

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

std::size_t SkipDigits(std::string_view text, std::size_t pos)
{
    while (pos < text.size() && IsDigit(text[pos]))
        ++pos;
    return pos;
}

// The parts of a decimal floating-point token. Checked by hand, so that the
// form is the same in every locale and "inf", "nan" or hex never get through.
struct DecimalToken {
    std::string_view IntDigits;
    std::string_view FracDigits;
    std::int64_t Exponent = 0;  // saturated at +-ExponentCap
};

// Far beyond any exponent a double can use, small enough never to overflow.
constexpr std::int64_t ExponentCap = 1000000;

bool SplitDecimalToken(std::string_view token, DecimalToken& parts)
{
    std::size_t pos = 0;
    if (pos < token.size() && (token[pos] == '+' || token[pos] == '-'))
        ++pos;
    std::size_t end = SkipDigits(token, pos);
    parts.IntDigits = token.substr(pos, end - pos);
    pos = end;
    bool hasSeparator = false;
    if (pos < token.size() && token[pos] == '.') {
        hasSeparator = true;
        end = SkipDigits(token, ++pos);
        parts.FracDigits = token.substr(pos, end - pos);
        pos = end;
    }
    if (parts.IntDigits.empty() && parts.FracDigits.empty() && !hasSeparator)
        return false;
    if (pos < token.size() && (token[pos] == 'e' || token[pos] == 'E')) {
        ++pos;
        bool negative = false;
        if (pos < token.size() && (token[pos] == '+' || token[pos] == '-'))
            negative = token[pos++] == '-';
        end = SkipDigits(token, pos);
        if (end == pos)
            return false;
        for (; pos < end; ++pos)
            parts.Exponent = std::min(parts.Exponent * 10 + (token[pos] - '0'), ExponentCap);
        if (negative)
            parts.Exponent = -parts.Exponent;
    }
    return pos == token.size();
}

// Whether a token that has no double value is too large rather than too
// small: its leading significant digit stands left of the decimal point.
bool OverflowsRatherThanUnderflows(const DecimalToken& parts)
{
    const auto intLead = parts.IntDigits.find_first_not_of('0');
    const std::int64_t order = intLead != std::string_view::npos
        ? static_cast<std::int64_t>(parts.IntDigits.size() - intLead)
        : -static_cast<std::int64_t>(std::min(parts.FracDigits.find_first_not_of('0'), parts.FracDigits.size()));
    return order + parts.Exponent > 0;
}

bool ReadDouble(std::string_view token, const DecimalToken& parts, double& number)
{
    number = 0;
    if (parts.IntDigits.empty() && parts.FracDigits.empty())
        return true;  // a lone separator, with or without sign and exponent
    // from_chars takes no leading "+"; the rest is already known to be its form.
    if (token.front() == '+')
        token.remove_prefix(1);
    const auto [ptr, ec] = std::from_chars(token.data(), token.data() + token.size(), number);
    if (ec == std::errc::result_out_of_range) {
        number = 0;
        return !OverflowsRatherThanUnderflows(parts);
    }
    return ec == std::errc() && ptr == token.data() + token.size();
}

} // namespace

ControlParameters::ControlParameters(std::string_view text)
{
    if (ReadLeading(text) != text.size()) {
        Count = -1;
        Stored = 0;
    }
}

bool ParseNumberToken(std::string_view token, std::int32_t& value)
{
    DecimalToken parts;
    double number = 0;
    if (!SplitDecimalToken(token, parts) || !ReadDouble(token, parts, number))
        return false;
    // 2^63: the truncation must lie in [-2^63, 2^63).
    constexpr double Int64Bound = 9223372036854775808.0;
    if (!(number >= -Int64Bound && number < Int64Bound))
        return false;
    const auto whole = static_cast<std::int64_t>(number);
    value = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(whole)));
    return true;
}
