/*
 * Wires a real text screen and interpreter to a fake platform, so tests can emit bytes and read
 * back rows.
 */
#pragma once

#include "screen/CharInterpreter.h"
#include "screen/LogFile.h"
#include "screen/TextScreen.h"
#include "support/FakePlatform.h"
#include "support/ScreenText.h"

#include <string>
#include <string_view>

// A screen with its interpreter, fed straight from test text.
struct ScreenHarness {
    FakePlatform Platform;
    TextScreen Screen;
    std::string TxBuffer;
    LogFile Log;
    // Must stay last: members are built in declaration order, and this one is given references to
    // those above.
    CharInterpreter Interpreter{Screen, TxBuffer, Platform, Log};

    void Emit(std::string_view bytes)
    {
        for (char ch : bytes)
            Interpreter.EmitChar(static_cast<std::uint8_t>(ch));
    }

    std::string Row(int row) const { return RowText(Screen, row); }
};
