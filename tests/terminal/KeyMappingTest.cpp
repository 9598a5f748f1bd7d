/*
 * Checks which bytes or actions a key stands for, given its code and the modifiers held. The work
 * is divided between press and release: KeyDownSequence answers for the cursor and editing keys,
 * KeyUpMapping for Delete, the function keys and the Alt commands. One parameterised test body
 * serves all the release rows, which are grouped by modifier.
 */
#include "terminal/KeyMapping.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(KeyDownSequence, CursorAndEditingKeys)
{
    // The empty strings at the end matter as much as the sequences: Delete and F1 send theirs on
    // release, so a sequence here too would send them twice for one keystroke.
    const std::pair<int, const char*> cases[] = {
        {VirtualKey::PageUp, "\x1b[5~"}, {VirtualKey::PageDown, "\x1b[6~"}, {VirtualKey::End, "\x1b[4~"}, {VirtualKey::Home, "\x1b[1~"}, {VirtualKey::Left, "\x1b[D"},
        {VirtualKey::Up, "\x1b[A"},  {VirtualKey::Right, "\x1b[C"},  {VirtualKey::Down, "\x1b[B"},  {VirtualKey::Insert, "\x1b[2~"}, {VirtualKey::Delete, ""}, {VirtualKey::A, ""}, {VirtualKey::F1, ""},
    };
    for (auto [key, sequence] : cases)
        EXPECT_EQ(KeyDownSequence(key), sequence) << key;
}

// The defaults mean that nothing happens, so a row spells out only what its key does and the test
// still checks that the other actions stay off.
struct KeyUpCase {
    int Key;
    int Modifiers;
    std::string Send;
    bool Break = false;
    bool Clear = false;
    std::optional<ModemLine> Toggle = std::nullopt;
    const char* Window = "";   // what the window does itself: "picture", "monitor", "hex"
    // GoogleTest finds this by argument-dependent lookup and names a failing row by key and
    // modifiers instead of dumping the struct's bytes.
    friend void PrintTo(const KeyUpCase& c, std::ostream* os) { *os << "key " << c.Key << " mods " << c.Modifiers; }
};

class KeyUp : public ::testing::TestWithParam<KeyUpCase> {};

TEST_P(KeyUp, MapsReleases)
{
    const KeyUpCase& c = GetParam();
    const KeyUpAction action = KeyUpMapping(c.Key, c.Modifiers);
    EXPECT_EQ(action.Send, c.Send);
    EXPECT_EQ(action.StartBreak, c.Break);
    EXPECT_EQ(action.ClearOverlay, c.Clear);
    EXPECT_EQ(action.ToggleLine, c.Toggle);
    const std::string window = action.SavePicture ? "picture" : action.OpenMonitor ? "monitor" : action.SendHex ? "hex" : "";
    // The line above names only the first flag that is set, so picture and monitor together would
    // read as "picture". The sum would then be 2 instead of 1 and give it away.
    EXPECT_EQ(action.SavePicture + action.OpenMonitor + action.SendHex, window.empty() ? 0 : 1);
    EXPECT_EQ(window, c.Window);
}

// The numbers have gaps, 15 to 17 after F5 and 21 to 23 after F10, so they cannot be counted up
// from F1. Ctrl leaves F5 as it is and Alt leaves Delete as it is.
INSTANTIATE_TEST_SUITE_P(Plain, KeyUp, ::testing::Values(
    KeyUpCase{VirtualKey::Delete, 0, "\x7f"}, KeyUpCase{VirtualKey::F1, 0, "\x1b[11~"}, KeyUpCase{VirtualKey::F2, 0, "\x1b[12~"},
    KeyUpCase{VirtualKey::F3, 0, "\x1b[13~"}, KeyUpCase{VirtualKey::F4, 0, "\x1b[14~"}, KeyUpCase{VirtualKey::F5, 0, "\x1b[15~"},
    KeyUpCase{VirtualKey::F6, 0, "\x1b[17~"}, KeyUpCase{VirtualKey::F7, 0, "\x1b[18~"}, KeyUpCase{VirtualKey::F8, 0, "\x1b[19~"},
    KeyUpCase{VirtualKey::F9, 0, "\x1b[20~"}, KeyUpCase{VirtualKey::F10, 0, "\x1b[21~"}, KeyUpCase{VirtualKey::F11, 0, "\x1b[23~"},
    KeyUpCase{VirtualKey::F12, 0, "\x1b[24~"}, KeyUpCase{VirtualKey::F5, CtrlModifier, "\x1b[15~"},
    KeyUpCase{VirtualKey::Delete, AltModifier, "\x7f"}, KeyUpCase{VirtualKey::B, 0, ""}, KeyUpCase{VirtualKey::C, CtrlModifier, ""}));

// Shifted function keys have numbers of their own from F3 to F10, again with gaps: 26 to 28 and 29
// to 31. The others send nothing rather than their plain sequence, and Shift held with Alt turns
// the letter commands off.
INSTANTIATE_TEST_SUITE_P(Shift, KeyUp, ::testing::Values(
    KeyUpCase{VirtualKey::F3, ShiftModifier, "\x1b[25~"}, KeyUpCase{VirtualKey::F4, ShiftModifier, "\x1b[26~"},
    KeyUpCase{VirtualKey::F5, ShiftModifier, "\x1b[28~"}, KeyUpCase{VirtualKey::F6, ShiftModifier, "\x1b[29~"},
    KeyUpCase{VirtualKey::F7, ShiftModifier, "\x1b[31~"}, KeyUpCase{VirtualKey::F8, ShiftModifier, "\x1b[32~"},
    KeyUpCase{VirtualKey::F9, ShiftModifier, "\x1b[33~"}, KeyUpCase{VirtualKey::F10, ShiftModifier, "\x1b[34~"},
    KeyUpCase{VirtualKey::F1, ShiftModifier, ""}, KeyUpCase{VirtualKey::F2, ShiftModifier, ""}, KeyUpCase{VirtualKey::F11, ShiftModifier, ""},
    KeyUpCase{VirtualKey::F12, ShiftModifier, ""}, KeyUpCase{VirtualKey::Delete, ShiftModifier, ""},
    KeyUpCase{VirtualKey::B, ShiftModifier | AltModifier, ""}, KeyUpCase{VirtualKey::D, ShiftModifier | AltModifier, ""},
    KeyUpCase{VirtualKey::M, ShiftModifier | AltModifier, ""}, KeyUpCase{VirtualKey::X, ShiftModifier | AltModifier, ""}));

// After the empty Send come Break, Clear, Toggle and Window. Send stays empty so that a command
// key puts no bytes on the line. Ctrl held as well does not disturb B, R or M, but without Alt the
// letters do nothing.
INSTANTIATE_TEST_SUITE_P(Alt, KeyUp, ::testing::Values(
    KeyUpCase{VirtualKey::B, AltModifier, "", true, false}, KeyUpCase{VirtualKey::B, AltModifier | CtrlModifier, "", true, false},
    KeyUpCase{VirtualKey::C, AltModifier, "", false, true},
    KeyUpCase{VirtualKey::D, AltModifier, "", false, false, ModemLine::Dtr},
    KeyUpCase{VirtualKey::R, AltModifier | CtrlModifier, "", false, false, ModemLine::Rts},
    KeyUpCase{VirtualKey::D, 0, ""}, KeyUpCase{VirtualKey::R, CtrlModifier, ""},
    KeyUpCase{VirtualKey::P, AltModifier, "", false, false, std::nullopt, "picture"},
    KeyUpCase{VirtualKey::M, AltModifier, "", false, false, std::nullopt, "monitor"},
    KeyUpCase{VirtualKey::M, AltModifier | CtrlModifier, "", false, false, std::nullopt, "monitor"},
    KeyUpCase{VirtualKey::X, AltModifier, "", false, false, std::nullopt, "hex"},
    KeyUpCase{VirtualKey::M, 0, ""}, KeyUpCase{VirtualKey::X, CtrlModifier, ""}));

} // namespace
