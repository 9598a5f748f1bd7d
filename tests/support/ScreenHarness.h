#pragma once

#include "screen/CharInterpreter.h"
#include "screen/LogFile.h"
#include "screen/TextScreen.h"
#include "support/FakePlatform.h"

#include <string>
#include <string_view>

// A screen with its interpreter, fed straight from test text.
struct ScreenHarness {
    FakePlatform Platform;
    TextScreen Screen{Platform};
    std::string TxBuffer;
    LogFile Log;
    CharInterpreter Interpreter{Screen, TxBuffer, Platform, Log};

    void Emit(std::string_view bytes)
    {
        for (char ch : bytes)
            Interpreter.EmitChar(static_cast<std::uint8_t>(ch));
    }

    // Row r as the shadow text holds it, trailing blanks removed.
    std::string Row(int row) const
    {
        std::string text;
        for (int col = 1; col <= ScreenColumns; ++col)
            text.push_back(static_cast<char>(Screen.ShadowAt((col - 1) * ScreenRows + (row - 1))));
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }
};
