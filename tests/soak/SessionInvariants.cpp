/*
 * Tests the state a session is left in against its bounds, reading only, and words the first
 * breach found. Narrow checks build up into wider ones: a screen's state and its cells, the two
 * decoders, the error list and the paste queue come together in SessionFault. A wider check passes
 * on the first non-empty text among its parts, so their order decides what is reported when
 * several are at fault. The transmit buffer's check stands apart, as it speaks of the moment after
 * a tick.
 */
#include "SessionInvariants.h"

#include <algorithm>
#include <string_view>

namespace {

std::string Describe(std::string_view what, long long value)
{
    return std::string(what) + " (" + std::to_string(value) + ")";
}

// Both ends belong to the range, and a range whose high end is below its low end holds nothing.
// The scroll band and paste checks rely on that.
bool Within(long long value, long long low, long long high) { return value >= low && value <= high; }

std::string CellFault(const TextScreen& screen)
{
    for (int col = 1; col <= ScreenColumns; ++col) {
        for (int row = 1; row <= ScreenRows; ++row) {
            const Cell& cell = screen.CellAt(col, row);
            // Counts down the columns from 0: column 3, row 2 gives 2 * ScreenRows + 1. Dividing a
            // reported index by ScreenRows gives the column less one, and the remainder the row
            // less one.
            const int index = (col - 1) * ScreenRows + (row - 1);
            if (cell.TextColour > 15 || cell.CellColour > 7 || cell.Style > (StyleBold | StyleUnderline | StyleArrived))
                return Describe("cell rendition out of range at index", index);
            // A kept character is one the cell's glyph shows and stands for another.
            const char32_t shown = screen.CharacterAt(col, row);
            // A character without a code page 437 counterpart must sit in a NoGlyph cell. The
            // second half rejects a needless mark: an 'A' kept in a cell whose Char is already 'A'
            // matches the glyph, yet is a fault.
            if ((cell.Style & StyleArrived) != 0
                && (UnicodeToCodePage437(shown).value_or(CharInterpreter::NoGlyph) != cell.Char
                    || CodePage437ToUnicode(cell.Char) == shown))
                return Describe("a kept character is not the cell's glyph's at index", index);
        }
    }
    return {};
}

// What a decoder has collected: shorter than its bound, there exactly while
// the collection is open, and begun by the byte that opens it.
std::string CollectionFault(std::string_view what, const std::string& collected, bool open, std::size_t bound,
                            char opener)
{
    const std::string name(what);
    // The bound itself is already too long; the longest sound collection is one byte shorter.
    if (collected.size() >= bound)
        return Describe(name + " collected up to its bound", static_cast<long long>(collected.size()));
    // Equal truth values are the two bad cases: open with nothing collected, and closed with bytes
    // left over. Past this test, open means non-empty, so front() below has a byte to read.
    if (open == collected.empty())
        return name + " open without collected bytes, or the other way round";
    if (open && collected.front() != opener)
        return name + " collected without the byte that opens it";
    return {};
}

} // namespace

std::string ScreenStateFault(const TextScreen& screen)
{
    if (!Within(screen.CursorCol, 1, PendingWrapColumn))
        return Describe("cursor column off the grid", screen.CursorCol);
    if (!Within(screen.CursorRow, 1, ScreenRows))
        return Describe("cursor row off the grid", screen.CursorRow);
    // The band as index and reverse index use it.
    const std::int32_t bandTop = std::max(1, screen.ScrollTop);
    // The raw margins may lie outside the grid, as only the clamped band is tested. Margins 0 and
    // ScreenRows + 5 pass as 1 to ScreenRows, while top 10 with bottom 5 fails because the band is
    // upside down.
    const std::int32_t bandBottom = std::min(ScreenRows, screen.ScrollBottom);
    if (!Within(bandTop, 1, ScreenRows) || !Within(bandBottom, bandTop, ScreenRows))
        return Describe("scroll band off the grid, top", bandTop) + Describe(" bottom", bandBottom);
    // Only -1 in both means that nothing is saved; a single -1 goes on to the range test and fails
    // it.
    const bool nothingSaved = screen.SavedCol == -1 && screen.SavedRow == -1;
    if (!nothingSaved && (!Within(screen.SavedCol, 1, PendingWrapColumn) || !Within(screen.SavedRow, 1, ScreenRows)))
        return Describe("saved cursor off the grid, column", screen.SavedCol) + Describe(" row", screen.SavedRow);
    // Both indexes are reported in one number: foreground 9 with background 2 gives 74.
    if (!Within(screen.ForeIndex, 0, 7) || !Within(screen.BackIndex, 0, 7))
        return Describe("colour index out of range", screen.ForeIndex * 8 + screen.BackIndex);
    const ScrollHistory& history = screen.History();
    if (history.Size() > ScrollHistory::Capacity || history.Size() > history.TotalPushed())
        return Describe("history over its bound", static_cast<long long>(history.Size()));
    return {};
}

std::string ScreenFault(const TextScreen& screen)
{
    const std::string fault = ScreenStateFault(screen);
    return fault.empty() ? CellFault(screen) : fault;
}

std::string EscapeFault(const EscapeDecoder& escape)
{
    // The buffer keeps its opening ESC, so that byte counts towards the length.
    return CollectionFault("escape sequence", escape.EscBuffer, escape.EscActive, MaxEscapeSequenceLength, '\x1b');
}

std::string GraphicsFault(const GraphicsDecoder& graphics)
{
    return CollectionFault("command line", graphics.DleBuffer, graphics.DleActive, MaxGraphicsLineLength, '\x10');
}

std::string ErrorListFault(const ErrorList& errors)
{
    const auto& entries = errors.Entries();
    if (entries.size() > ErrorList::MaxEntries)
        return Describe("error list over its bound", static_cast<long long>(entries.size()));
    constexpr std::size_t markerLength = 5;   // "<ESC>" or "<DLE>"
    // One limit serves both kinds of entry, so the kind with the shorter bound is held to the
    // longer one.
    const std::size_t longest = markerLength + std::max(MaxEscapeSequenceLength, MaxGraphicsLineLength);
    for (const std::string& entry : entries) {
        if (entry.size() > longest)
            return Describe("error list entry longer than any collected text", static_cast<long long>(entry.size()));
        if (entry.rfind("<ESC>", 0) != 0 && entry.rfind("<DLE>", 0) != 0)
            return "error list entry without its marker";
    }
    return {};
}

std::string TxBufferFaultAfterTick(const Session& session)
{
    const std::size_t held = session.Parts().Out.Queued().size();
    // A connected tick must have passed on everything queued; only a closed line may leave bytes
    // waiting.
    if (session.Parts().Link.Connected() && held != 0)
        return Describe("transmit buffer not empty after a connected tick", static_cast<long long>(held));
    if (held > Outbound::MaxTxBytesWhileClosed)
        return Describe("transmit buffer over its bound while closed", static_cast<long long>(held));
    return {};
}

std::string SessionStateFault(const Session& session)
{
    // All three checks run before the loop looks at the first result.
    for (std::string fault : {ScreenStateFault(session.Parts().Screen), EscapeFault(session.Parts().Escape),
                              GraphicsFault(session.Parts().Graphics)}) {
        if (!fault.empty())
            return fault;
    }
    if (session.Parts().Errors.Entries().size() > ErrorList::MaxEntries)
        return Describe("error list over its bound", static_cast<long long>(session.Parts().Errors.Entries().size()));
    const PasteQueue& paste = session.Parts().Paste;
    const bool idle = paste.PastePos == 0 && paste.PasteSize == 0 && paste.PasteText.empty();
    // The position counts from 1 while pasting. With a text of 3 bytes, positions 1 to 3 pass; 4
    // fails, and so does 0 while the text is still held.
    const bool pasting = Within(paste.PastePos, 1, paste.PasteSize)
        && paste.PasteSize == static_cast<std::int64_t>(paste.PasteText.size());
    if (!idle && !pasting)
        return Describe("paste queue inconsistent at position", paste.PastePos);
    return {};
}

std::string SessionFault(const Session& session)
{
    for (std::string fault : {SessionStateFault(session), CellFault(session.Parts().Screen), ErrorListFault(session.Parts().Errors)}) {
        if (!fault.empty())
            return fault;
    }
    return {};
}
