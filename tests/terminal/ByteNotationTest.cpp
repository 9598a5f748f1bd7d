/*
 * Checks the readers that turn typed notation into bytes and the writer that shows bytes as
 * escapes. Each reader returns Bytes with an optional Fault, so a test feeds it a text and
 * compares both halves or the one that matters. ReadHexSend runs over accepted and refused texts,
 * AppendEscapedByte and ReadEscapedText are run as a round trip, and ReadHexPairs is held to its
 * narrower notation.
 */
#include "terminal/ByteNotation.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

// Bytes is a std::string so that an expected value can hold a NUL: the octal row begins with one,
// and without its s suffix the value would end there and be empty.
struct ReadCase {
    const char* Text;
    std::string Bytes;
    bool Utf8 = false;
};

// Position counts from 1. An unpaired digit is blamed itself, so "01 2 03" gives 4, while in "0g"
// the g is blamed and gives 2.
struct FaultCase {
    const char* Text;
    std::size_t Position;
    const char* Reason;
};

TEST(ByteNotation, TheHexSendReadsHexEscapesAndQuotedText)
{
    const ReadCase cases[] = {
        {"01 02 ff", "\x01\x02\xff"},
        {"0D0a", "\r\n"},                            // pairs without blanks, either case
        {"  41\t42  ", "AB"},                        // blanks send nothing
        {"", ""},
        {"\\x1b[2J", "\x1b[2J"},                     // after an escape, characters stand for themselves
        {"\\r\\n", "\r\n"},
        {"\\e[0m\\a\\b\\f\\v\\t", "\x1b[0m\a\b\f\v\t"},
        {"\\\\\\'\\\"\\?", "\\'\"?"},
        {"\\x4 \\x41x \\x414", "\x04" "Ax" "A4"},   // \x takes one or two digits
        {"\\0 \\101\\7 \\377 \\3777", "\0A\a\xff\xff" "7"s},   // octal, one to three digits
        {"\"AT\\r\"", "AT\r"},
        {"\"a b\"\"c\"", "a bc"},                    // a quote keeps its blanks and ends its item
        {"\"OK\"0d0a\\n", "OK\r\n\n"},               // items may follow without a blank
        {"0d\\n", "\r\n"},
        {"\\x1b\"[2J\"", "\x1b[2J"},
        {"\"\xc3\xa9\"", "\xe9"},                    // a character goes out as a typed one: Latin-1
        {"\"\xc3\xa9\"", "\xc3\xa9", true},          // or UTF-8 with --utf8
        {"\"\xe2\x82\xac\"", "?"},                   // beyond Latin-1
    };
    for (const ReadCase& c : cases) {
        const NotationBytes read = ReadHexSend(c.Text, c.Utf8);
        // An empty result is right for empty text and is also what a refused text gives, so only
        // Fault tells the two apart.
        EXPECT_EQ(read.Fault, std::nullopt) << c.Text;
        EXPECT_EQ(read.Bytes, c.Bytes) << c.Text;
    }
}

TEST(ByteNotation, AMalformedHexSendIsRefusedWithThePositionOfTheFault)
{
    const FaultCase cases[] = {
        {"0", 1, "a hex byte needs two digits"},
        {"01 2 03", 4, "a hex byte needs two digits"},
        {"012", 3, "a hex byte needs two digits"},
        {"0\"x\"", 1, "a hex byte needs two digits"},
        {"0\\n", 1, "a hex byte needs two digits"},
        {"0g", 2, "g is not a hex digit; text goes in quotes"},
        {"AT\\r", 2, "T is not a hex digit; text goes in quotes"},   // text needs its quotes
        {"hello", 1, "h is not a hex digit; text goes in quotes"},
        {"01 \\q", 4, "\\q is not an escape"},
        {"\\", 1, "a \\ with nothing after it"},
        {"\"ab\\", 4, "a \\ with nothing after it"},
        {"ab \\x", 4, "\\x needs a hex digit"},
        {"\\xg", 1, "\\x needs a hex digit"},
        {"\\400", 1, "\\400 is more than a byte"},
        {"\"open", 1, "the quote is not closed"},
        {"41 \"a\\\"", 4, "the quote is not closed"},
        // Positions count characters, not bytes.
        {"\"\xc3\xa9\" \\q", 5, "\\q is not an escape"},
        {"\xc3\xa9", 1, "\xc3\xa9 is not a hex digit; text goes in quotes"},
    };
    for (const FaultCase& c : cases) {
        const NotationBytes read = ReadHexSend(c.Text, false);
        ASSERT_TRUE(read.Fault) << c.Text;
        // The outer parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(*read.Fault, (NotationFault{c.Position, c.Reason})) << c.Text;
        EXPECT_EQ(read.Bytes, "") << c.Text;   // nothing of it is sent
    }
    EXPECT_EQ(FaultText({4, "\\q is not an escape"}), "position 4: \\q is not an escape");
}

TEST(ByteNotation, TheMonitorsEscapesReadBackAsTheBytesTheyShow)
{
    std::string every;
    std::string shown;
    // The counter is an int because a one-byte counter would wrap from 255 to 0 and the loop would
    // not end.
    for (int byte = 0; byte < 256; ++byte) {
        every.push_back(static_cast<char>(byte));
        AppendEscapedByte(shown, static_cast<std::uint8_t>(byte));
    }
    EXPECT_EQ(ReadEscapedText(shown, false).Bytes, every);
    EXPECT_EQ(ReadEscapedText(shown, true).Bytes, every);   // nothing beyond ASCII is shown as itself
    std::string some;
    // The s suffix matters: a loop over the bare literal would also take its terminating NUL and
    // add one more escape at the end.
    for (const char byte : "A\\\r\n\t\x1b\x7f\xe9 ~"s)
        AppendEscapedByte(some, static_cast<std::uint8_t>(byte));
    EXPECT_EQ(some, "A\\\\\\r\\n\\t\\e\\x7f\\xe9 ~");
    EXPECT_EQ(some.find('\0'), std::string::npos);
}

TEST(ByteNotation, SearchTextKeepsBlanksAndQuotesAndHexIgnoresBlanks)
{
    EXPECT_EQ(ReadEscapedText("OK \"go\"\\r\\n", false).Bytes, "OK \"go\"\r\n");
    EXPECT_EQ(ReadEscapedText("50\\%", false).Fault, (NotationFault{3, "\\% is not an escape"}));
    EXPECT_EQ(ReadHexPairs(" 0d 0a0d ").Bytes, "\r\n\r");
    EXPECT_EQ(ReadHexPairs("0d0").Fault, (NotationFault{3, "a hex byte needs two digits"}));
    EXPECT_EQ(ReadHexPairs("\"0d\"").Fault, (NotationFault{1, "\" is not a hex digit"}));
    // This reader knows no escapes, so the backslash at 2 is the fault; ReadHexSend blames the
    // lone 0 at 1 for the same text.
    EXPECT_EQ(ReadHexPairs("0\\n").Fault, (NotationFault{2, "\\ is not a hex digit"}));
}

} // namespace
