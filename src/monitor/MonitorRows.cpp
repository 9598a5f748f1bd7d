/*
 * Finds the rows of a record and turns them into text. A row number or byte place leads to a chunk
 * through the record's searches; within it a hex row is found by arithmetic, a text row by walking
 * from the chunk's start, since LF can end a row early. A MonitorRow keeps its chunk's index,
 * which shifts when older chunks are dropped, so it serves only until the record changes.
 * ColumnsOfByte has to keep to the layout FormatRow gives.
 */
#include "monitor/MonitorRows.h"

#include "terminal/ByteNotation.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr std::size_t SinceOpenWidth = 11;   // "4294967.295", the most a 32-bit count of milliseconds reaches
constexpr std::size_t DirectionWidth = 2;
constexpr std::size_t HexColumns = MonitorRecord::HexRowBytes * 3;

std::size_t TimeWidth(MonitorTime time)
{
    return time == MonitorTime::SinceOpen ? SinceOpenWidth : LocalTimeStampLength;
}

void AppendPrefix(std::string& text, const MonitorChunk& chunk, bool first, MonitorTime time)
{
    // Blanks of the same width keep the bytes of later rows in line with the first.
    if (!first) {
        text.append(PrefixWidth(time), ' ');
        return;
    }
    if (time == MonitorTime::SinceOpen) {
        char seconds[16];
        // The width less 4 leaves room for the point and three digits: 12345 ms gives 12 padded to
        // seven columns, then .345.
        std::snprintf(seconds, sizeof seconds, "%*u.%03u", static_cast<int>(SinceOpenWidth - 4), chunk.SinceOpenMs / 1000,
                      chunk.SinceOpenMs % 1000);
        text += seconds;
    } else {
        text += LocalTimeStamp(chunk.Wall);
    }
    text += chunk.Direction == LineDirection::Received ? " RX  " : " TX  ";
}

std::size_t EscapedWidth(std::uint8_t byte)
{
    std::string shown;
    // Measured by the function FormatRow writes with, so that the columns match what is shown.
    AppendEscapedByte(shown, byte);
    return shown.size();
}

} // namespace

MonitorRow MonitorRows::RowFrom(std::size_t chunk, std::uint64_t number, std::uint64_t begin) const
{
    const MonitorChunk& held = Record.Chunk(chunk);
    const std::uint64_t end = Format == MonitorFormat::Hex
        ? std::min<std::uint64_t>(held.End(), begin + MonitorRecord::HexRowBytes)
        : Record.TextRowEnd(held, begin);
    return {number, chunk, begin, end, begin == held.Start};
}

MonitorRow MonitorRows::At(std::uint64_t number) const
{
    const std::size_t chunk = Record.ChunkOfRow(Format, number);
    const MonitorChunk& held = Record.Chunk(chunk);
    // In hex the rows before it in the chunk are all full: row 5 of a chunk whose rows begin at 3
    // starts 2 * 16 = 32 bytes in.
    const std::uint64_t inChunk = number - held.RowsBefore[static_cast<std::size_t>(Format)];
    if (Format == MonitorFormat::Hex)
        return RowFrom(chunk, number, held.Start + inChunk * MonitorRecord::HexRowBytes);
    MonitorRow row = RowFrom(chunk, held.RowsBefore[static_cast<std::size_t>(Format)], held.Start);
    // Each step looks for the end of one row, so the walk costs no more than the chunk's length.
    while (row.Number < number)
        row = After(row);
    return row;
}

MonitorRow MonitorRows::After(const MonitorRow& row) const
{
    if (row.End < Record.Chunk(row.Chunk).End())
        return RowFrom(row.Chunk, row.Number + 1, row.End);
    // Chunks follow each other without a gap, so this row's end is the next chunk's first byte.
    return RowFrom(row.Chunk + 1, row.Number + 1, row.End);
}

MonitorRow MonitorRows::Holding(std::uint64_t place) const
{
    const std::size_t chunk = Record.ChunkOfByte(place);
    const MonitorChunk& held = Record.Chunk(chunk);
    const auto f = static_cast<std::size_t>(Format);
    if (Format == MonitorFormat::Hex) {
        // Byte 20 of a chunk is in its row 1, which begins at byte 16.
        const std::uint64_t inChunk = (place - held.Start) / MonitorRecord::HexRowBytes;
        return RowFrom(chunk, held.RowsBefore[f] + inChunk, held.Start + inChunk * MonitorRecord::HexRowBytes);
    }
    MonitorRow row = RowFrom(chunk, held.RowsBefore[f], held.Start);
    // End is one past the row's last byte, so a row ending at the place does not hold it.
    while (row.End <= place)
        row = After(row);
    return row;
}

std::size_t PrefixWidth(MonitorTime time)
{
    // Time, a blank, the direction and two blanks, as AppendPrefix writes them: 11 + 1 + 2 + 2 =
    // 16 since open.
    return TimeWidth(time) + 1 + DirectionWidth + 2;
}

std::string FormatRow(const MonitorRecord& record, const MonitorRow& row, MonitorLook look)
{
    std::string text;
    AppendPrefix(text, record.Chunk(row.Chunk), row.FirstOfChunk, look.Time);
    const std::string bytes = record.BytesBetween(row.Begin, row.End);
    if (look.Format == MonitorFormat::Text) {
        for (const char byte : bytes)
            AppendEscapedByte(text, static_cast<std::uint8_t>(byte));
        return text;
    }
    static constexpr char Digits[] = "0123456789abcdef";
    for (const char byte : bytes) {
        const auto value = static_cast<std::uint8_t>(byte);
        text.push_back(Digits[value >> 4]);
        text.push_back(Digits[value & 0x0f]);
        text.push_back(' ');
    }
    // Pads a short row so that the ASCII part begins in the same column: 9 bytes leave 48 - 27 + 1
    // = 22 blanks, a full row one.
    text.append(HexColumns - bytes.size() * 3 + 1, ' ');
    // Bytes from 0x80 up give a dot whether char is signed or not: they fail one test or the
    // other.
    for (const char byte : bytes)
        text.push_back(byte >= 0x20 && byte < 0x7f ? byte : '.');
    return text;
}

ByteColumns ColumnsOfByte(const MonitorRecord& record, const MonitorRow& row, MonitorLook look, std::uint64_t place)
{
    const std::size_t prefix = PrefixWidth(look.Time);
    if (look.Format == MonitorFormat::Hex) {
        const std::size_t begin = prefix + static_cast<std::size_t>(place - row.Begin) * 3;
        // The blank after the two digits is left out.
        return {begin, begin + 2};
    }
    std::size_t begin = prefix;
    for (std::uint64_t before = row.Begin; before < place; ++before)
        begin += EscapedWidth(record.ByteAt(before));
    return {begin, begin + EscapedWidth(record.ByteAt(place))};
}

std::string MonitorTextBetween(const MonitorRecord& record, MonitorLook look, MonitorPlace from, MonitorPlace to)
{
    const MonitorRows rows(record, look.Format);
    if (to < from)
        std::swap(from, to);
    // The start has been dropped, so its column means nothing and the first held row is taken from
    // its beginning.
    if (from.Row < rows.First())
        from = {rows.First(), 0};
    std::string text;
    if (from.Row >= rows.End() || to.Row < from.Row || from == to)
        return text;
    MonitorRow row = rows.At(from.Row);
    for (;;) {
        std::string shown = FormatRow(record, row, look);
        // The end is cut before the start, as erasing first would shift the columns: 4 to 9 of one
        // row keeps 9 characters, then loses 4.
        if (row.Number == to.Row)
            shown.resize(std::min(shown.size(), to.Column));
        if (row.Number == from.Row)
            shown.erase(0, std::min(shown.size(), from.Column));
        // For a row of blanks the search gives npos, and npos + 1 is 0, so the whole row goes.
        shown.erase(shown.find_last_not_of(' ') + 1);
        text += shown;
        // The second test stops at the last held row when the end place lies beyond it.
        if (row.Number == to.Row || row.Number + 1 == rows.End())
            return text;
        text += '\n';
        row = rows.After(row);
    }
}
