/*
 * Checks that SendHex turns hex bytes, escapes and quoted text into bytes written straight to the
 * port, or returns in Text the reason why nothing was sent.
 */
#include "support/SessionHarness.h"

#include <gtest/gtest.h>

namespace {

TEST(HexSend, TheBytesGoOutAtOnceAsKeysDoAndNothingOfAFaultyText)
{
    SessionHarness h;
    h.Platform.Advance(40);
    EXPECT_EQ(h.Terminal.SendHex("01 ff \\x1b[2J \"AT\\r\"").Text, "");
    EXPECT_EQ(h.Port.Written, std::string("\x01\xff\x1b[2JAT\r"));   // before any tick
    EXPECT_EQ(h.Terminal.State().LastKeyTime, 40u);

    // The valid 01 before the fault is not sent either, so the whole text is checked before
    // anything is written. Positions count from 1: the backslash is the fourth character.
    EXPECT_EQ(h.Terminal.SendHex("01 \\q").Text, "position 4: \\q is not an escape");
    EXPECT_EQ(h.Port.Written, std::string("\x01\xff\x1b[2JAT\r"));

    TerminalOptions utf8;
    utf8.Inbound.Utf8 = true;
    h.Terminal.UseOptions(utf8);
    h.Port.Written.clear();
    EXPECT_EQ(h.Terminal.SendHex("\"\xc3\xa9\"").Text, "");
    EXPECT_EQ(h.Port.Written, "\xc3\xa9");
}

TEST(HexSend, NothingGoesWhileTheLineIsClosedOrAPasteGoesOutAndTheUserIsToldWhy)
{
    SessionHarness closed(false);
    EXPECT_EQ(closed.Terminal.SendHex("41").Text, "Nothing was sent: the line is not open.");
    EXPECT_EQ(closed.Terminal.Parts().Screen.CursorCol, 1);   // nor drawn, as the function keys

    SessionHarness pasting;
    pasting.Terminal.PasteClipboardText("a\rb\r");
    EXPECT_EQ(pasting.Terminal.SendHex("41").Text, "Nothing was sent: a paste is going out.");
    // No tick has run, so not even the paste has reached the port.
    EXPECT_EQ(pasting.Port.Written, "");
}

} // namespace
