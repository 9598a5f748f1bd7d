#include "screen/CharInterpreter.h"

#include <algorithm>

namespace {

constexpr std::uint8_t Enq = 5;
constexpr std::uint8_t Ack = 6;
constexpr std::uint8_t Bel = 7;
constexpr std::uint8_t Bs = 8;
constexpr std::uint8_t Tab = 9;
constexpr std::uint8_t Lf = 10;
constexpr std::uint8_t Cr = 13;
constexpr int TabWidth = 8;

} // namespace

void CharInterpreter::EmitText(std::string_view text)
{
    const auto* next = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto* const end = next + text.size();
    while (next != end) {
        const std::int32_t col = Screen.CursorCol;
        if (*next < 32 || col > ScreenColumns || col < 1 || Screen.CursorRow > ScreenRows || Log.Logging()) {
            EmitChar(*next++);
            continue;
        }
        const std::size_t room = std::min<std::size_t>(static_cast<std::size_t>(ScreenColumns + 1 - col),
                                                       static_cast<std::size_t>(end - next));
        std::size_t count = 0;
        while (count < room && next[count] >= 32)
            ++count;
        Screen.PutCells(col, Screen.CursorRow, next, count);
        Screen.CursorCol = col + static_cast<std::int32_t>(count);
        Screen.CursorMoved = true;
        next += count;
    }
}

void CharInterpreter::EmitControl(std::uint8_t ch)
{
    Screen.LastChar = ch;
    switch (ch) {
    case Enq:
        TxBuffer.push_back(static_cast<char>(Ack));
        return;
    case Bel:
        Platform.Beep(440, 250);
        return;
    case Bs:
        if (Screen.CursorCol != 1)
            --Screen.CursorCol;
        break;
    case Tab:
        if (Screen.CursorCol > ScreenColumns) {
            // The next stop after the pending-wrap column lies off the grid:
            // stay, so the next character wraps as it would have.
            Screen.LastChar = ' ';
            break;
        }
        do {
            Screen.PutCell(Screen.CursorCol, Screen.CursorRow, ' ');
            ++Screen.CursorCol;
        } while ((Screen.CursorCol - 1) % TabWidth != 0);
        break;
    case Lf:
        if (++Screen.CursorRow > ScreenRows) {
            Screen.ScrollRows(1, 1, ScreenColumns, ScreenRows, ScrollDirection::Up);
            Screen.CursorRow = ScreenRows;
        }
        break;
    case Cr:
        Screen.CursorCol = 1;
        break;
    default:
        return;
    }
    Screen.CursorMoved = true;
    if (Log.Logging())
        Log.Write(ch);
}
