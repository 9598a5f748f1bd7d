#pragma once

#include "screen/LogFile.h"
#include "screen/TextScreen.h"
#include "services/AnswerSink.h"
#include "services/PlatformServices.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// The last stage of the inbound path: draws printable characters at the
// cursor with wrap and scroll, and acts on the few control codes a terminal
// of this kind knows.
class CharInterpreter {
public:
    // ENQ is answered through answers.
    CharInterpreter(TextScreen& screen, AnswerSink& answers, PlatformServices& platform, LogFile& log)
        : Screen(screen), Answers(answers), Platform(platform), Log(log)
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

    // The same for the printable characters that text begins with, up to its
    // first control code; returns how many there were. The inbound pipeline
    // finds the end of a run of text so, looking at its bytes only once.
    std::size_t EmitPrintable(std::string_view text);

private:
    void EmitControl(std::uint8_t ch);

    TextScreen& Screen;
    AnswerSink& Answers;
    PlatformServices& Platform;
    LogFile& Log;
};
