#pragma once

#include "decoders/NumberParsing.h"
#include "screen/TextScreen.h"

#include <cstdint>
#include <string_view>

// What the escape sequences this terminal knows do to the screen. Each returns
// false for a sequence it does not accept; a rendition sequence has by then
// applied the fields before the one that failed.

// ESC [ params final, where params holds only digits and ";" (read in place,
// at most ControlParameters::MaxFields fields).
bool ApplyControlSequence(TextScreen& screen, std::uint8_t final, std::string_view params);
bool ApplyControlSequence(TextScreen& screen, std::uint8_t final, const ControlParameters& params);

// ESC ch, for any ch but "[".
bool ApplyTwoCharacterSequence(TextScreen& screen, std::uint8_t ch);
