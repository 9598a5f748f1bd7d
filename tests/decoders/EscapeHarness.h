#pragma once

#include "decoders/EscapeDecoder.h"
#include "decoders/ErrorList.h"
#include "support/ScreenHarness.h"

#include <string>
#include <string_view>

// A screen behind the escape decoder: what the decoder hands on goes to the
// interpreter byte by byte, and is kept for the test to read.
struct EscapeHarness : ScreenHarness {
    ErrorList Errors;
    EscapeDecoder Decoder{Screen, Errors};
    std::string Out;
    std::string HandedOn;

    void Feed(std::string_view bytes)
    {
        for (char ch : bytes) {
            Decoder.EscFilter(static_cast<std::uint8_t>(ch), Out);
            HandedOn += Out;
            Emit(Out);
        }
    }

    void PlaceCursor(int col, int row)
    {
        Screen.CursorCol = col;
        Screen.CursorRow = row;
    }

    // Every row full of `ch`, cursor back at the top left.
    void FillScreen(char ch)
    {
        for (int row = 1; row <= ScreenRows; ++row) {
            PlaceCursor(1, row);
            Emit(std::string(ScreenColumns, ch));
        }
        PlaceCursor(1, 1);
    }

    bool ScreenIsBlank() const
    {
        for (int row = 1; row <= ScreenRows; ++row)
            if (!Row(row).empty())
                return false;
        return true;
    }
};
