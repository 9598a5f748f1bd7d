/*
 * Checks that a key's release acts with the modifiers its press had, even when Shift or Alt was
 * let go first. Each case replays a list of key events: presses are recorded in KeyPressModifiers,
 * and releases ask it for the modifiers to hand to KeyUpMapping. The action of the last release is
 * then compared.
 */
#include "terminal/KeyMapping.h"
#include "terminal/KeyPressModifiers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int ShiftKey = 16;
constexpr int AltKey = 18;
constexpr int F5 = 116;

struct KeyEvent {
    bool Down;
    int Key;
    int Modifiers;   // as the event carries them
};

// The modifiers are those the event itself reports, so the release of Shift carries 0 in the cases
// below.
KeyEvent Down(int key, int modifiers) { return {true, key, modifiers}; }
KeyEvent Up(int key, int modifiers) { return {false, key, modifiers}; }

struct SequenceCase {
    const char* Name;
    std::vector<KeyEvent> Events;   // the last one is the release that acts
    std::string Send;
    bool Break = false;
    bool Clear = false;
    friend void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.Name; }
};

class ReleaseAfter : public ::testing::TestWithParam<SequenceCase> {};

// What the window hands the key tables: each release with the modifiers its
// key went down with.
TEST_P(ReleaseAfter, ActsWithTheModifiersOfThePress)
{
    KeyPressModifiers pressedWith;
    // Each release overwrites this, including that of Shift or Alt, so a case must end with the
    // release it is about.
    KeyUpAction action;
    for (const KeyEvent& event : GetParam().Events) {
        if (event.Down)
            pressedWith.Pressed(event.Key, event.Modifiers);
        else
            action = KeyUpMapping(event.Key, pressedWith.Released(event.Key, event.Modifiers));
    }
    EXPECT_EQ(action.Send, GetParam().Send);
    EXPECT_EQ(action.StartBreak, GetParam().Break);
    EXPECT_EQ(action.ClearOverlay, GetParam().Clear);
}

// In the first case F5 goes down with Shift and comes up with 0, yet sends the shifted 28 and not
// the plain 15. A release without a recorded press falls back on its own modifiers, as in
// PressNotSeen. EachReleaseEndsItsPress relies on that too: the first release uses up the Shift,
// so the second sends 15. Delete expects nothing because only a Delete without Shift sends a byte.
INSTANTIATE_TEST_SUITE_P(Keys, ReleaseAfter, ::testing::Values(
    SequenceCase{"ShiftLetGoBeforeF5",
                 {Down(ShiftKey, ShiftModifier), Down(F5, ShiftModifier), Up(ShiftKey, 0), Up(F5, 0)}, "\x1b[28~"},
    SequenceCase{"AltLetGoBeforeC",
                 {Down(AltKey, AltModifier), Down(VirtualKey::C, AltModifier), Up(AltKey, 0), Up(VirtualKey::C, 0)},
                 "", false, true},
    SequenceCase{"AltLetGoBeforeB",
                 {Down(AltKey, AltModifier), Down(VirtualKey::B, AltModifier), Up(AltKey, 0), Up(VirtualKey::B, 0)},
                 "", true},
    SequenceCase{"ShiftLetGoBeforeDelete",
                 {Down(VirtualKey::Delete, ShiftModifier), Up(ShiftKey, 0), Up(VirtualKey::Delete, 0)}, ""},
    SequenceCase{"ShiftPressedAfterF5", {Down(F5, 0), Down(ShiftKey, ShiftModifier), Up(F5, ShiftModifier)}, "\x1b[15~"},
    SequenceCase{"AltPressedAfterB", {Down(VirtualKey::B, 0), Down(AltKey, AltModifier), Up(VirtualKey::B, AltModifier)},
                 ""},
    SequenceCase{"PressNotSeen", {Up(F5, ShiftModifier)}, "\x1b[28~"},
    SequenceCase{"EachReleaseEndsItsPress", {Down(F5, ShiftModifier), Up(F5, 0), Up(F5, 0)}, "\x1b[15~"},
    SequenceCase{"TheLatestPressCounts", {Down(F5, ShiftModifier), Down(F5, 0), Up(F5, ShiftModifier)}, "\x1b[15~"},
    SequenceCase{"OtherKeysKeepTheirOwn",
                 {Down(F5, ShiftModifier), Down(VirtualKey::Delete, 0), Up(VirtualKey::Delete, ShiftModifier),
                  Up(F5, 0)},
                 "\x1b[28~"}),
    [](const ::testing::TestParamInfo<SequenceCase>& info) { return std::string(info.param.Name); });

// Negative codes and codes from 256 up are not recorded. Press and release carry different
// modifiers here, so getting Alt back shows that the Shift of the press was not kept.
TEST(KeyPressModifiers, CodesBeyondTheTableUseTheRelease)
{
    KeyPressModifiers pressedWith;
    for (int key : {-1, 256, 1 << 20}) {
        pressedWith.Pressed(key, ShiftModifier);
        EXPECT_EQ(pressedWith.Released(key, AltModifier), AltModifier) << key;
    }
}

} // namespace
