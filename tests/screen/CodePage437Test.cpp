/*
 * Checks the mapping between code page 437 bytes and Unicode in both directions, including
 * characters that share a glyph and those that have none.
 */
#include "screen/CodePage437.h"

#include <gtest/gtest.h>

namespace {

TEST(CodePage437, EveryByteShowsItsCharacter)
{
    EXPECT_EQ(CodePage437ToUnicode('A'), U'A');
    EXPECT_EQ(CodePage437ToUnicode(0x01), U'\u263a');
    EXPECT_EQ(CodePage437ToUnicode(0x7F), U'\u2302');
    EXPECT_EQ(CodePage437ToUnicode(0x82), U'\u00e9');
    EXPECT_EQ(CodePage437ToUnicode(0xDB), U'\u2588');
    EXPECT_EQ(CodePage437ToUnicode(0xFF), U'\u00a0');
}

TEST(CodePage437, EveryCharacterFindsItsByteBack)
{
    // Starts at 1 because byte 0 does not come back as itself: its character maps to the space,
    // byte 32.
    for (int byte = 1; byte < 256; ++byte)
        EXPECT_EQ(UnicodeToCodePage437(CodePage437ToUnicode(static_cast<std::uint8_t>(byte))), byte) << byte;
    EXPECT_EQ(UnicodeToCodePage437(CodePage437ToUnicode(0)), ' ');
}

TEST(CodePage437, SomeCharactersBorrowAGlyphAndTheRestHaveNone)
{
    EXPECT_EQ(UnicodeToCodePage437(U'\u03b2'), 0xE1);   // β as ß
    EXPECT_EQ(UnicodeToCodePage437(U'\u03bc'), 0xE6);   // μ as µ
    EXPECT_EQ(UnicodeToCodePage437(U'\u2126'), 0xEA);   // the ohm sign as Ω
    // Callers get an empty optional, not a substitute byte. The samples include a control
    // character, an accented capital and a character beyond 16 bits.
    for (const char32_t none : {U'\u0080', U'\u00c0', U'\u2713', U'\ufffd', U'\U0001f600'})
        EXPECT_EQ(UnicodeToCodePage437(none), std::nullopt) << static_cast<unsigned>(none);
}

} // namespace
