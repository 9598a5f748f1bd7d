#include "terminal/KeyMapping.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(KeyDownSequence, CursorAndEditingKeys)
{
    const std::pair<int, const char*> cases[] = {
        {33, "\x1b[5~"}, {34, "\x1b[6~"}, {35, "\x1b[4~"}, {36, "\x1b[1~"}, {37, "\x1b[D"},
        {38, "\x1b[A"},  {39, "\x1b[C"},  {40, "\x1b[B"},  {45, "\x1b[2~"}, {46, ""}, {65, ""}, {112, ""},
    };
    for (auto [key, sequence] : cases)
        EXPECT_EQ(KeyDownSequence(key), sequence) << key;
}

struct KeyUpCase {
    int Key;
    int Modifiers;
    std::string Send;
    bool Break = false;
    bool Clear = false;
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
    EXPECT_EQ(action.Consume, c.Key == 121);
}

INSTANTIATE_TEST_SUITE_P(Plain, KeyUp, ::testing::Values(
    KeyUpCase{46, 0, "\x7f"}, KeyUpCase{112, 0, "\x1b[11~"}, KeyUpCase{113, 0, "\x1b[12~"},
    KeyUpCase{114, 0, "\x1b[13~"}, KeyUpCase{115, 0, "\x1b[14~"}, KeyUpCase{116, 0, "\x1b[15~"},
    KeyUpCase{117, 0, "\x1b[17~"}, KeyUpCase{118, 0, "\x1b[18~"}, KeyUpCase{119, 0, "\x1b[19~"},
    KeyUpCase{120, 0, "\x1b[20~"}, KeyUpCase{121, 0, "\x1b[21~"}, KeyUpCase{122, 0, "\x1b[23~"},
    KeyUpCase{123, 0, "\x1b[24~"}, KeyUpCase{116, CtrlModifier, "\x1b[15~"},
    KeyUpCase{46, AltModifier, "\x7f"}, KeyUpCase{66, 0, ""}, KeyUpCase{67, CtrlModifier, ""}));

INSTANTIATE_TEST_SUITE_P(Shift, KeyUp, ::testing::Values(
    KeyUpCase{114, ShiftModifier, "\x1b[25~"}, KeyUpCase{115, ShiftModifier, "\x1b[26~"},
    KeyUpCase{116, ShiftModifier, "\x1b[28~"}, KeyUpCase{117, ShiftModifier, "\x1b[29~"},
    KeyUpCase{118, ShiftModifier, "\x1b[31~"}, KeyUpCase{119, ShiftModifier, "\x1b[32~"},
    KeyUpCase{120, ShiftModifier, "\x1b[33~"}, KeyUpCase{121, ShiftModifier, "\x1b[34~"},
    KeyUpCase{112, ShiftModifier, ""}, KeyUpCase{113, ShiftModifier, ""}, KeyUpCase{122, ShiftModifier, ""},
    KeyUpCase{123, ShiftModifier, ""}, KeyUpCase{46, ShiftModifier, ""},
    KeyUpCase{66, ShiftModifier | AltModifier, ""}));

INSTANTIATE_TEST_SUITE_P(Alt, KeyUp, ::testing::Values(
    KeyUpCase{66, AltModifier, "", true, false}, KeyUpCase{66, AltModifier | CtrlModifier, "", true, false},
    KeyUpCase{67, AltModifier, "", false, true}));

} // namespace
