#include "screen/CharInterpreter.h"

#include "screen/CodePage437.h"
#include "services/ControlBytes.h"

#include <algorithm>
#include <optional>

namespace {

constexpr int TabWidth = 8;

} // namespace

void CharInterpreter::EmitText(std::string_view text)
{
    while (!text.empty()) {
        text.remove_prefix(EmitPrintable(text));
        if (!text.empty()) {
            EmitChar(static_cast<std::uint8_t>(text.front()));
            text.remove_prefix(1);
        }
    }
}

std::size_t CharInterpreter::EmitPrintable(std::string_view text)
{
    const auto* const begin = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto* const end = begin + text.size();
    const auto* next = begin;
    while (next != end && *next >= 32) {
        // Read anew each round, since EmitChar may have wrapped or scrolled.
        const std::int32_t col = Screen.CursorCol;
        // UTF-8, wrapping, scrolling and logging go character by character.
        if (!Plain(*next) || col > ScreenColumns || col < 1 || Screen.CursorRow > ScreenRows || Log.Logging()
            || Utf8.Pending()) {
            EmitChar(*next++);
            continue;
        }
        // At least 1 here; in the last column it is exactly 1, and filling it leaves the wrap
        // pending.
        const std::size_t room = std::min<std::size_t>(static_cast<std::size_t>(ScreenColumns + 1 - col),
                                                       static_cast<std::size_t>(end - next));
        const std::size_t count
            = Screen.PutCellsWhile(col, Screen.CursorRow, next, room, [this](std::uint8_t ch) { return Plain(ch); });
        Screen.CursorCol = col + static_cast<std::int32_t>(count);
        Screen.CursorMoved = true;
        next += count;
    }
    return static_cast<std::size_t>(next - begin);
}

void CharInterpreter::EmitControl(std::uint8_t ch)
{
    Screen.LastChar = ch;
    switch (ch) {
    case ControlByte::Enq:
        Answers.Answer(std::string_view(&ControlByte::Ack, 1));
        return;
    case ControlByte::Bel:
        Platform.Beep(440, 250);
        return;
    case ControlByte::Bs:
        // Stops at column 1 without going back a row; from a pending wrap it returns to the last
        // column.
        if (Screen.CursorCol != 1)
            --Screen.CursorCol;
        break;
    case ControlByte::Ht:
        if (Screen.CursorCol > ScreenColumns) {
            // The next stop after the pending-wrap column lies off the grid:
            // stay, so the next character wraps as it would have.
            Screen.LastChar = ' ';
            break;
        }
        // Blanks at least one cell, even on a stop: column 1 goes to 9, column 8 to 9, column 9 to
        // 17.
        do {
            Screen.PutCell(Screen.CursorCol, Screen.CursorRow, ' ');
            ++Screen.CursorCol;
        } while ((Screen.CursorCol - 1) % TabWidth != 0);
        break;
    case ControlByte::Lf:
        if (Mode.LfReturns)
            Screen.CursorCol = 1;
        if (++Screen.CursorRow > ScreenRows) {
            Screen.ScrollRows(1, 1, ScreenColumns, ScreenRows, ScrollDirection::Up);
            Screen.CursorRow = ScreenRows;
        }
        break;
    case ControlByte::Cr:
        Screen.CursorCol = 1;
        break;
    default:
        return;
    }
    // ENQ, BEL and unknown codes have returned by now, so they are neither logged nor counted as
    // cursor movement.
    Screen.CursorMoved = true;
    if (Log.Logging())
        Log.Write(ch);
}

void CharInterpreter::EmitUtf8(std::uint8_t ch)
{
    // ASCII is logged where it is handled, as ever; the rest as it came.
    if (ch >= 0x80 && Log.Logging())
        Log.Write(ch);
    for (const char32_t character : Utf8.Feed(ch)) {
        // ASCII ends any sequence, so EmitChar takes it as it always did.
        if (character < 0x80)
            EmitChar(static_cast<std::uint8_t>(character));
        else
            DrawUnicode(character);
    }
}

void CharInterpreter::DrawUnicode(char32_t character)
{
    // The cell keeps the character where its glyph stands for another.
    const std::optional<std::uint8_t> glyph = UnicodeToCodePage437(character);
    const bool own = glyph && CodePage437ToUnicode(*glyph) == character;
    DrawChar(glyph.value_or(NoGlyph), own ? 0 : character);
}

void CharInterpreter::EndCharacter()
{
    if (Utf8.Cut())
        DrawUnicode(Utf8Decoder::Replacement);
}
