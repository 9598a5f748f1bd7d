#pragma once

#include "screen/LogFile.h"
#include "screen/TextScreen.h"
#include "screen/Utf8Decoder.h"
#include "services/AnswerSink.h"
#include "services/PlatformServices.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// How received characters are read; the default is the terminal as it always was.
struct CharMode {
    bool LfReturns = false;   // LF also goes to column 1
    // UTF-8 is shown as the font's glyph for each character, or NoGlyph; the
    // log still gets the bytes as received.
    bool Utf8 = false;
};

// The last stage of the inbound path: draws printable characters at the
// cursor with wrap and scroll, and acts on the few control codes a terminal
// of this kind knows.
class CharInterpreter {
public:
    // What a character the font has no glyph for is shown as: the box that
    // stands for a missing glyph (code page 437 has no replacement character).
    static constexpr std::uint8_t NoGlyph = 0xFE;

    // ENQ is answered through answers.
    CharInterpreter(TextScreen& screen, AnswerSink& answers, PlatformServices& platform, LogFile& log)
        : Screen(screen), Answers(answers), Platform(platform), Log(log)
    {
    }

    void SetMode(CharMode mode)
    {
        Mode = mode;
        PlainSpan = static_cast<std::uint8_t>(mode.Utf8 ? 0x80 - 32 : 256 - 32);
    }

    void EmitChar(std::uint8_t ch)
    {
        if (Mode.Utf8 && (ch >= 0x80 || Utf8.Pending())) {
            EmitUtf8(ch);
            return;
        }
        if (ch < 32) {
            EmitControl(ch);
            return;
        }
        DrawChar(ch);
        if (Log.Logging())
            Log.Write(ch);
    }

    // The same as EmitChar for every byte of text, in order; runs of printable
    // characters within a row are drawn in one go.
    void EmitText(std::string_view text);

    // The same for the characters that text begins with, up to its first
    // control code; returns how many there were. The inbound pipeline finds
    // the end of a run of text so, looking at its bytes only once.
    std::size_t EmitPrintable(std::string_view text);

    // A byte that the decoders take before the interpreter sees it (the ESC
    // of a sequence, the DLE of a graphics line) ends a character that was
    // coming, as any byte below 0x80 does: its bytes so far show as one
    // U+FFFD, and never join those after the sequence. Rare, and out of the
    // escape path's way.
    bool CharacterPending() const { return Utf8.Pending(); }
    bool ReadsUtf8() const { return Mode.Utf8; }
    [[gnu::cold]] void EndCharacter();

private:
    // Whether a byte is drawn as it is: a printable one outside UTF-8.
    bool Plain(std::uint8_t ch) const { return static_cast<std::uint8_t>(ch - 32) < PlainSpan; }

    // arrived: as for TextScreen::PutCell.
    void DrawChar(std::uint8_t ch, char32_t arrived = 0)
    {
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
        Screen.PutCell(col, row, ch, arrived);
        Screen.CursorCol = col + 1;
        Screen.CursorRow = row;
        Screen.CursorMoved = true;
    }

    void EmitControl(std::uint8_t ch);
    void EmitUtf8(std::uint8_t ch);
    // A character beyond ASCII, by the font's glyph for it.
    void DrawUnicode(char32_t character);

    TextScreen& Screen;
    AnswerSink& Answers;
    PlatformServices& Platform;
    LogFile& Log;
    CharMode Mode;
    std::uint8_t PlainSpan = 256 - 32;   // how many byte values from 32 on are Plain
    Utf8Decoder Utf8;
};
