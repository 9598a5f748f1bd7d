#pragma once

#include "screen/LogFile.h"
#include "screen/TextScreen.h"
#include "services/PlatformServices.h"

#include <cstdint>
#include <string>
#include <string_view>

// The last stage of the inbound path: draws printable characters at the
// cursor with wrap and scroll, and acts on the few control codes a terminal
// of this kind knows.
class CharInterpreter {
public:
    CharInterpreter(TextScreen& screen, std::string& txBuffer, PlatformServices& platform, LogFile& log)
        : Screen(screen), TxBuffer(txBuffer), Platform(platform), Log(log)
    {
    }

    void EmitChar(std::uint8_t ch)
    {
        if (ch < 32) {
            EmitControl(ch);
            return;
        }
        // Locals: cell stores are byte stores, which could alias every field.
        std::int32_t col = Screen.CursorCol;
        std::int32_t row = Screen.CursorRow;
        if (col > ScreenColumns) {
            col = 1;
            ++row;
        }
        if (row > ScreenRows) {
            Screen.ScrollRows(1, 1, ScreenColumns, ScreenRows, ScrollDirection::Up);
            row = ScreenRows;
        }
        Screen.PutCell(col, row, ch);
        Screen.CursorCol = col + 1;
        Screen.CursorRow = row;
        Screen.CursorMoved = true;
        if (Log.Logging())
            Log.Write(ch);
    }

    // The same as EmitChar for every byte of text, in order; runs of printable
    // characters within a row are drawn in one go.
    void EmitText(std::string_view text);

private:
    void EmitControl(std::uint8_t ch);

    TextScreen& Screen;
    std::string& TxBuffer;
    PlatformServices& Platform;
    LogFile& Log;
};
