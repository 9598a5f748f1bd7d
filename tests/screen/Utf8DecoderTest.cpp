/*
 * Feeds bytes to the decoder one at a time and compares the characters that come out with tables
 * of well-formed and broken sequences. Decode joins the results of all the calls, and the last
 * test follows the pending state through a single sequence.
 */
#include "screen/Utf8Decoder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr char32_t R = Utf8Decoder::Replacement;

std::u32string Decode(std::string_view bytes)
{
    Utf8Decoder decoder;
    std::u32string characters;
    // The cast keeps bytes from 0x80 up positive where char is signed. Nothing is flushed after
    // the last byte, so an unfinished sequence yields no character.
    for (const char byte : bytes)
        for (const char32_t character : decoder.Feed(static_cast<std::uint8_t>(byte)))
            characters.push_back(character);
    return characters;
}

struct DecodeCase {
    const char* Name;
    std::string Bytes;
    std::u32string Characters;
};

TEST(Utf8Decoder, DecodesEachLengthToItsLimits)
{
    // The explicit length of 5 keeps the zero byte and what follows it, which a plain literal
    // would cut off.
    const DecodeCase cases[] = {
        {"ASCII and controls", std::string("a\r\n\x00\x7f", 5), std::u32string(U"a\r\n\0\x7f", 5)},
        {"two bytes", "\xc2\x80\xc3\xa9\xdf\xbf", U"\u0080\u00e9\u07ff"},
        {"three bytes", "\xe0\xa0\x80\xed\x9f\xbf\xee\x80\x80\xef\xbf\xbf", U"\u0800\ud7ff\ue000\uffff"},
        {"four bytes", "\xf0\x90\x80\x80\xf4\x8f\xbf\xbf", U"\U00010000\U0010ffff"},
    };
    for (const DecodeCase& c : cases)
        EXPECT_EQ(Decode(c.Bytes), c.Characters) << c.Name;
}

TEST(Utf8Decoder, ReplacesEachMaximalPartOfWhatIsNotWellFormed)
{
    // One call may yield two characters: 0x62 after 0xC2 gives a replacement and then b. E0 9F BF
    // gives three, because 9F cannot follow E0 and neither continuation byte can stand alone.
    const DecodeCase cases[] = {
        // The example the Unicode standard gives for maximal subparts.
        {"the standard's example", "\x61\xf1\x80\x80\xe1\x80\xc2\x62\x80\x63\x80\xbf\x64",
         {U'a', R, R, R, U'b', R, U'c', R, R, U'd'}},
        {"a lone continuation byte", "\x80z", {R, U'z'}},
        {"C0, C1 and F5 to FF never begin anything", "\xc0\xaf\xc1\xbf\xf5\xff", {R, R, R, R, R, R}},
        {"overlong three bytes", "\xe0\x9f\xbf", {R, R, R}},
        {"overlong four bytes", "\xf0\x8f\xbf\xbf", {R, R, R, R}},
        {"a surrogate", "\xed\xa0\x80", {R, R, R}},
        {"past U+10FFFF", "\xf4\x90\x80\x80", {R, R, R, R}},
        {"cut short by a control", "\xe2\x94\r", {R, U'\r'}},
        {"cut short by another first byte", "\xe2\xc3\xa9", {R, U'\u00e9'}},
        {"unfinished at the end", "ok\xf0\x9f\x98", {U'o', U'k'}},
    };
    for (const DecodeCase& c : cases)
        EXPECT_EQ(Decode(c.Bytes), c.Characters) << c.Name;
}

TEST(Utf8Decoder, PendingWhileASequenceIsUnfinished)
{
    Utf8Decoder decoder;
    EXPECT_FALSE(decoder.Pending());
    for (const char byte : std::string_view("\xf0\x9f\x98")) {
        EXPECT_EQ(decoder.Feed(static_cast<std::uint8_t>(byte)).Count, 0u);
        EXPECT_TRUE(decoder.Pending());
    }
    const Utf8Decoder::Decoded last = decoder.Feed(0x80);
    // Has to hold before the first character is read, as Count tells how many are valid.
    ASSERT_EQ(last.Count, 1u);
    EXPECT_EQ(last.Characters[0], U'\U0001f600');
    EXPECT_FALSE(decoder.Pending());
}

} // namespace
