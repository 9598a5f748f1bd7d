#pragma once

#include "decoders/NumberParsing.h"
#include "screen/ScreenTarget.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

// The screen operations that the escape sequences this terminal knows ask
// for. Each returns false for a sequence it does not accept; a rendition
// sequence has by then applied the fields before the one that failed.
// Screen is a ScreenTarget: TextScreen itself, whose operations are then
// called directly, or the interface, for any other screen. Written here, so
// that the decoder's sequence path has them inlined.

// The parts of the sequences, apart so that each reads as its table row.
namespace EscapeParts {

// Cursor up, down, forward, back: no count or 0 means 1.
template <typename Move>
inline bool MoveCursor(const ControlParameters& params, Move move)
{
    std::int32_t count = 0;
    if (!params.ParseIntParam(count))
        return false;
    move(std::max(count, 1));
    return true;
}

// Row first, then column; no fields means home, a 0 or empty field means 1.
template <typename Screen>
inline bool PositionCursor(Screen& screen, const ControlParameters& params)
{
    const int fields = params.CountParams();
    if (fields == 0) {
        screen.CursorPosition(1, 1);
        return true;
    }
    std::int32_t row = 0;
    std::int32_t col = 0;
    if (fields != 2 || !params.GetParam(1, row) || !params.GetParam(2, col))
        return false;
    screen.CursorPosition(std::max(col, 1), std::max(row, 1));
    return true;
}

template <typename EraseOperation>
inline bool Erase(const ControlParameters& params, EraseOperation erase)
{
    std::int32_t number = 0;
    if (!params.ParseIntParam(number) || number < 0 || number > 2)
        return false;
    erase(static_cast<EraseExtent>(number));
    return true;
}

// Numbers not listed have no effect.
template <typename Screen>
inline void ApplyRendition(Screen& screen, std::int32_t number)
{
    if (number >= 30 && number <= 37) {
        screen.SetForeground(number - 30);
    } else if (number >= 40 && number <= 47) {
        screen.SetBackground(number - 40);
    } else if (number == 0) {
        screen.ResetRendition();
    } else if (number == 1) {
        screen.SetBold();
    } else if (number == 2) {
        screen.SetDim();
    } else if (number == 4) {
        screen.SetUnderline();
    } else if (number == 7) {
        screen.SetReverse();
    }
}

// Fields take effect left to right; no fields at all is one 0.
template <typename Screen>
inline bool SelectRendition(Screen& screen, const ControlParameters& params)
{
    const int fields = std::max(params.CountParams(), 1);
    for (int field = 1; field <= fields; ++field) {
        std::int32_t number = 0;
        if (!params.GetParam(field, number))
            return false;
        ApplyRendition(screen, number);
    }
    return true;
}

template <typename Screen>
inline bool SetScrollMargins(Screen& screen, const ControlParameters& params)
{
    const int fields = params.CountParams();
    if (fields == 0) {
        screen.UnsetScrollMargins();
        return true;
    }
    std::int32_t top = 0;
    std::int32_t bottom = 0;
    if (fields != 2 || !params.GetParam(1, top) || !params.GetParam(2, bottom))
        return false;
    screen.SetScrollMargins(top, bottom);
    return true;
}

} // namespace EscapeParts

// ESC [ params final, where params holds only digits and ";" (read in place,
// at most ControlParameters::MaxFields fields).
template <typename Screen>
inline bool ApplyControlSequence(Screen& screen, std::uint8_t final, const ControlParameters& params)
{
    using namespace EscapeParts;
    // Renditions come most often, a few to each line of coloured text: one
    // comparison before the jump table, whose target the processor cannot
    // guess when the kinds of sequence alternate.
    if (final == 'm') // SGR
        return SelectRendition(screen, params);
    switch (final) {
    case 'A': // CUU
        return MoveCursor(params, [&](std::int32_t count) { screen.CursorUp(count); });
    case 'B': // CUD
        return MoveCursor(params, [&](std::int32_t count) { screen.CursorDown(count); });
    case 'C': // CUF
        return MoveCursor(params, [&](std::int32_t count) { screen.CursorForward(count); });
    case 'D': // CUB
        return MoveCursor(params, [&](std::int32_t count) { screen.CursorBack(count); });
    case 'H': // CUP
    case 'f': // HVP
        return PositionCursor(screen, params);
    case 'J': // ED
        return Erase(params, [&](EraseExtent extent) { screen.EraseInDisplay(extent); });
    case 'K': // EL
        return Erase(params, [&](EraseExtent extent) { screen.EraseInLine(extent); });
    case 'r': // DECSTBM
        return SetScrollMargins(screen, params);
    default:
        return false;
    }
}

// ESC ch, for any ch but "[".
template <typename Screen>
inline bool ApplyTwoCharacterSequence(Screen& screen, std::uint8_t ch)
{
    switch (ch) {
    case '7': // DECSC
        screen.SaveCursor();
        return true;
    case '8': // DECRC
        screen.RestoreCursor();
        return true;
    case 'D': // IND
        screen.Index();
        return true;
    case 'E': // NEL
        screen.NextLine();
        return true;
    case 'M': // RI
        screen.ReverseIndex();
        return true;
    default:
        return false;
    }
}

template <typename Screen>
inline bool ApplyControlSequence(Screen& screen, std::uint8_t final, std::string_view params)
{
    return ApplyControlSequence(screen, final, ControlParameters(params));
}
