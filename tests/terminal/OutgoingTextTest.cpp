/*
 * Checks how text is encoded for the line in its two modes, UTF-8 and one Latin-1 byte a
 * character. A table of single characters runs through both the appending function and the byte
 * conversion, so the two must agree. Whole UTF-8 strings then go through the clipboard conversion.
 */
#include "terminal/OutgoingText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(OutgoingText, EachCharacterGoesOutAsUtf8OrAsItsLatin1Byte)
{
    const struct {
        char32_t Character;
        std::string Utf8;
        std::string Latin1;
    } cases[] = {
        {U'a', "a", "a"},
        {U'\r', "\r", "\r"},
        {U'\u00e9', "\xc3\xa9", "\xe9"},
        {U'\u00ff', "\xc3\xbf", "\xff"},
        {U'\u03b2', "\xce\xb2", "?"},
        {U'\u20ac', "\xe2\x82\xac", "?"},
        {U'\U0001F600', "\xf0\x9f\x98\x80", "?"},
        {U'\U0010FFFF', "\xf4\x8f\xbf\xbf", "?"},
        // No UTF-8 has these: the replacement character goes instead.
        {static_cast<char32_t>(0xD800), "\xef\xbf\xbd", "?"},
        {static_cast<char32_t>(0x110000), "\xef\xbf\xbd", "?"},
    };
    for (const auto& c : cases) {
        // The target starts non-empty, so an append that overwrote it would fail.
        std::string utf8 = "<";
        AppendOutgoing(utf8, c.Character, true);
        EXPECT_EQ(utf8, "<" + c.Utf8) << static_cast<std::uint32_t>(c.Character);
        std::string latin1 = "<";
        AppendOutgoing(latin1, c.Character, false);
        EXPECT_EQ(latin1, "<" + c.Latin1) << static_cast<std::uint32_t>(c.Character);
        EXPECT_EQ(std::string(1, Latin1Byte(c.Character)), c.Latin1);
    }
}

TEST(OutgoingText, ClipboardTextIsReadAsUtf8)
{
    const std::string text = "caf\xc3\xa9 \xce\xb2\xe2\x82\xac\r\n";
    EXPECT_EQ(OutgoingText(text, true), text);
    EXPECT_EQ(OutgoingText(text, false), "caf\xe9 ??\r\n");
    // What is not UTF-8 is one replacement character a stretch, a cut-off end included.
    EXPECT_EQ(OutgoingText("a\xff" "b\xe2\x82", true), "a\xef\xbf\xbd" "b\xef\xbf\xbd");
    // The lone 0xFF and the cut-off pair 0xE2 0x82 first become one replacement character each,
    // which Latin-1 lacks, hence one '?' each.
    EXPECT_EQ(OutgoingText("a\xff" "b\xe2\x82", false), "a?b?");
    EXPECT_EQ(OutgoingText("", true), "");
}

} // namespace
