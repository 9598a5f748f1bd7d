/*
 * Checks the two ways text becomes a 32-bit number: ControlParameters, for digit fields parted by
 * semicolons, and ParseNumberToken, for signed decimals with fraction and exponent. Each table
 * runs its parser over short texts, and ParseWith folds the parser's success flag and output into
 * one optional, so that a refusal and a wrong value are compared in the same way. The first
 * refuses a number too large for 32 bits, while the second keeps the low 32 bits of anything
 * within 64. A last test repeats a few readings under a locale with a decimal comma.
 */
#include "decoders/NumberParsing.h"

#include "CommaDecimalLocale.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

// A number a parser gives, or none when it refuses the text.
using Parsed = std::optional<std::int32_t>;

// Has to stand before the case types: their PrintTo functions find it by ordinary lookup, as
// Parsed is only an alias and argument-dependent lookup would search std.
std::ostream& operator<<(std::ostream& os, const Parsed& parsed)
{
    return parsed ? os << *parsed : os << "rejected";
}

template <typename Parser>
Parsed ParseWith(Parser parser, std::string_view text)
{
    // Starts at -1 so that a parser claiming success without storing anything does not pass where
    // 0 is expected.
    std::int32_t value = -1;
    return parser(text, value) ? Parsed(value) : std::nullopt;
}

struct CountCase {
    friend void PrintTo(const CountCase& c, std::ostream* os) { *os << '"' << c.Text << '"'; }
    const char* Text;
    // One more than the number of semicolons, 0 for empty text, or -1 when the text holds
    // something other than digits and semicolons.
    int Fields;
};

class CountParamsTable : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountParamsTable, CountsFields)
{
    EXPECT_EQ(ControlParameters(GetParam().Text).CountParams(), GetParam().Fields);
}

INSTANTIATE_TEST_SUITE_P(Cases, CountParamsTable, ::testing::Values(
    CountCase{"", 0}, CountCase{"5", 1}, CountCase{";", 2}, CountCase{"1;2;3", 3}, CountCase{"1;;", 3},
    CountCase{"?", -1}, CountCase{"1a", -1}, CountCase{"1;-2", -1}));

struct FieldCase {
    friend void PrintTo(const FieldCase& c, std::ostream* os)
    {
        *os << '"' << c.Text << "\" field " << c.Field << " -> " << c.Expected;
    }
    const char* Text;
    // Counted from 1.
    int Field;
    Parsed Expected;
};

class GetParamTable : public ::testing::TestWithParam<FieldCase> {};

TEST_P(GetParamTable, ReadsOneField)
{
    const FieldCase& c = GetParam();
    // Binds the field number, which gives GetParam the text-and-output shape ParseWith calls.
    const auto field = [&c](std::string_view text, std::int32_t& value) {
        return ControlParameters(text).GetParam(c.Field, value);
    };
    EXPECT_EQ(ParseWith(field, c.Text), c.Expected);
}

// A field that is empty or past the end reads as 0 and is no failure: field 2 of "1;;3" and field
// 5 of "1;2" both give 0.
INSTANTIATE_TEST_SUITE_P(Cases, GetParamTable, ::testing::Values(
    FieldCase{"1;2;3", 2, 2}, FieldCase{"1;2;3", 3, 3}, FieldCase{"1;;3", 2, 0}, FieldCase{"1;2", 5, 0},
    FieldCase{"", 1, 0}, FieldCase{"7", 1, 7}, FieldCase{"0012", 1, 12}, FieldCase{"1;", 2, 0},
    FieldCase{"2147483647", 1, 2147483647}, FieldCase{"2147483648", 1, std::nullopt},
    // Only the field asked for has to convert.
    FieldCase{"1;99999999999", 1, 1}, FieldCase{"1;99999999999", 2, std::nullopt},
    FieldCase{"99999999999;5", 2, 5}));

// Serves both tables below, whose parsers take a whole text and no field number.
struct WholeCase {
    friend void PrintTo(const WholeCase& c, std::ostream* os) { *os << '"' << c.Text << "\" -> " << c.Expected; }
    const char* Text;
    Parsed Expected;
};

class ParseIntParamTable : public ::testing::TestWithParam<WholeCase> {};

TEST_P(ParseIntParamTable, ReadsWholeText)
{
    const auto whole = [](std::string_view text, std::int32_t& value) { return ControlParameters(text).ParseIntParam(value); };
    EXPECT_EQ(ParseWith(whole, GetParam().Text), GetParam().Expected);
}

// The text has to be a single number, so "1;2" is refused here although GetParam reads its fields.
// Empty text is still 0, but a lone semicolon is not.
INSTANTIATE_TEST_SUITE_P(Cases, ParseIntParamTable, ::testing::Values(
    WholeCase{"", 0}, WholeCase{"0", 0}, WholeCase{"42", 42}, WholeCase{"007", 7},
    WholeCase{"2147483647", 2147483647}, WholeCase{"2147483648", std::nullopt},
    WholeCase{"99999999999", std::nullopt}, WholeCase{"1;2", std::nullopt}, WholeCase{";", std::nullopt},
    WholeCase{"a", std::nullopt}, WholeCase{"12a", std::nullopt}));

class ParseNumberTokenTable : public ::testing::TestWithParam<WholeCase> {};

TEST_P(ParseNumberTokenTable, ReadsToken)
{
    EXPECT_EQ(ParseWith(ParseNumberToken, GetParam().Text), GetParam().Expected);
}

// The exponent counts before the range is judged: thirty digits with e-20 come to 1234567890 and a
// fraction, which fits. -4294967297 is -2^32 - 1, whose low 32 bits are -1; -2^63 has only zeros
// there. A zero mantissa stays zero under the hugest exponent.
INSTANTIATE_TEST_SUITE_P(Cases, ParseNumberTokenTable, ::testing::Values(
    // Truncation toward zero.
    WholeCase{"10.9", 10}, WholeCase{"-3.2", -3}, WholeCase{"-0.9", 0}, WholeCase{"0", 0}, WholeCase{"17", 17},
    // Every part of the form.
    WholeCase{"1E2", 100}, WholeCase{"1e+2", 100}, WholeCase{"250e-1", 25}, WholeCase{"1e-2", 0},
    WholeCase{".5", 0}, WholeCase{"5.", 5}, WholeCase{"+7", 7}, WholeCase{"-.5e1", -5}, WholeCase{"007.50", 7},
    WholeCase{"123456789012345678901234567890e-20", 1234567890},
    // A separator with no digits is still the form: zero.
    WholeCase{".", 0}, WholeCase{"-.", 0},
    // The low 32 bits of the 64-bit truncation.
    WholeCase{"4294967306", 10}, WholeCase{"2147483648", -2147483647 - 1}, WholeCase{"-4294967297", -1},
    WholeCase{"9.2e18", -1650982912}, WholeCase{"-9223372036854775808", 0},
    // Beyond the 64-bit range; the largest int64 rounds up to 2^63 as a double.
    WholeCase{"9.3e18", std::nullopt}, WholeCase{"-9.3e18", std::nullopt},
    WholeCase{"9223372036854775808", std::nullopt}, WholeCase{"9223372036854775807", std::nullopt},
    // Beyond the double range; too small merely truncates to zero.
    WholeCase{"1e400", std::nullopt}, WholeCase{"-1e400", std::nullopt},
    WholeCase{"1e99999999999999999999", std::nullopt}, WholeCase{"1e-400", 0},
    WholeCase{"1e-99999999999999999999", 0}, WholeCase{"0e99999999999999999999", 0},
    WholeCase{"0.000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
              "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
              "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
              "000000000000000000000000000000000000000000000000000000000001",
              0},
    // Not the form.
    WholeCase{"", std::nullopt}, WholeCase{"e5", std::nullopt}, WholeCase{"-", std::nullopt},
    WholeCase{"+", std::nullopt}, WholeCase{"1e", std::nullopt}, WholeCase{"1e+", std::nullopt},
    WholeCase{"1e5.5", std::nullopt}, WholeCase{"1.2.3", std::nullopt}, WholeCase{"--5", std::nullopt},
    WholeCase{"+-5", std::nullopt}, WholeCase{"1,5", std::nullopt}, WholeCase{" 5", std::nullopt},
    WholeCase{"5 ", std::nullopt}, WholeCase{"0x10", std::nullopt}, WholeCase{"abc", std::nullopt},
    WholeCase{"nan", std::nullopt}, WholeCase{"inf", std::nullopt}, WholeCase{"-inf", std::nullopt},
    WholeCase{"infinity", std::nullopt}));

TEST(ParseNumberToken, SeparatorIsAPointInEveryLocale)
{
    CommaDecimalLocale locale;
    if (locale.Active().empty())
        GTEST_SKIP() << CommaDecimalLocale::MissingMessage;
    std::int32_t value = 0;
    EXPECT_TRUE(ParseNumberToken("10.9", value)) << locale.Active();
    EXPECT_EQ(value, 10);
    // Needs the point and the exponent both read: stopping at the point would give -3, not -32.
    EXPECT_TRUE(ParseNumberToken("-3.2e1", value));
    EXPECT_EQ(value, -32);
    // Refused even where the locale itself writes one and a half this way.
    EXPECT_FALSE(ParseNumberToken("1,5", value));
    EXPECT_TRUE(ControlParameters("2147483647").ParseIntParam(value));
    EXPECT_EQ(value, 2147483647);
}

} // namespace
