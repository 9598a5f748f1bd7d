#pragma once

#include "decoders/NumberParsing.h"
#include "screen/ScreenTarget.h"

#include <cstdint>
#include <string_view>

// The screen operations that the escape sequences this terminal knows ask
// for. Each returns false for a sequence it does not accept; a rendition
// sequence has by then applied the fields before the one that failed.
// Screen is a ScreenTarget: TextScreen itself, whose operations are then
// called directly, or the interface, for any other screen.

// ESC [ params final, where params holds only digits and ";" (read in place,
// at most ControlParameters::MaxFields fields).
template <typename Screen>
bool ApplyControlSequence(Screen& screen, std::uint8_t final, const ControlParameters& params);

template <typename Screen>
bool ApplyControlSequence(Screen& screen, std::uint8_t final, std::string_view params)
{
    return ApplyControlSequence(screen, final, ControlParameters(params));
}

// ESC ch, for any ch but "[".
template <typename Screen>
bool ApplyTwoCharacterSequence(Screen& screen, std::uint8_t ch);
