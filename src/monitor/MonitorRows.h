#pragma once

#include "monitor/MonitorRecord.h"

#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>

// What a chunk's first row begins with: the milliseconds since the line
// opened, as seconds, or the wall clock's local time.
enum class MonitorTime : std::uint8_t { SinceOpen, WallClock };

struct MonitorLook {
    MonitorFormat Format = MonitorFormat::Text;
    MonitorTime Time = MonitorTime::SinceOpen;
};

// The first line of a record that no longer holds all it took.
inline constexpr const char* DroppedNotice = "... earlier bytes dropped";

// One row of a record: its chunk and its bytes.
struct MonitorRow {
    std::uint64_t Number = 0;   // counted from the record's start
    std::size_t Chunk = 0;
    std::uint64_t Begin = 0;
    std::uint64_t End = 0;
    bool FirstOfChunk = false;
};

// The rows of a record in one format, found from the chunks' row counts: a
// row is found without formatting any other.
class MonitorRows {
public:
    MonitorRows(const MonitorRecord& record, MonitorFormat format) : Record(record), Format(format) {}

    std::uint64_t First() const { return Record.FirstRow(Format); }
    std::uint64_t End() const { return Record.EndRow(Format); }

    // A row that is held (First() <= number < End()).
    MonitorRow At(std::uint64_t number) const;
    // The row after one that is not the last.
    MonitorRow After(const MonitorRow& row) const;
    // The row that holds a byte that is held.
    MonitorRow Holding(std::uint64_t place) const;

private:
    MonitorRow RowFrom(std::size_t chunk, std::uint64_t number, std::uint64_t begin) const;

    const MonitorRecord& Record;
    const MonitorFormat Format;
};

// The columns before a row's bytes: the time, the direction ("RX" received,
// "TX" sent), blank on a chunk's later rows.
std::size_t PrefixWidth(MonitorTime time);

// A row as the monitor shows it:
//      12.345 RX  login: \r\n
//      12.345 RX  6c 6f 67 69 6e 3a 20 0d 0a                       login: ..
std::string FormatRow(const MonitorRecord& record, const MonitorRow& row, MonitorLook look);

// The columns of a row where a byte of it begins and ends.
struct ByteColumns {
    std::size_t Begin = 0;
    std::size_t End = 0;
};
ByteColumns ColumnsOfByte(const MonitorRecord& record, const MonitorRow& row, MonitorLook look, std::uint64_t place);

// A place in the rows, for a selection: a row's number and a column of it.
struct MonitorPlace {
    std::uint64_t Row = 0;
    std::size_t Column = 0;

    friend auto operator<=>(const MonitorPlace&, const MonitorPlace&) = default;
};

// What a copy of the rows between two places (either first) gives: the rows
// as shown, the first from its column and the last up to its column, each
// without the blanks that end it, joined by LF. Rows no longer held are
// left out.
std::string MonitorTextBetween(const MonitorRecord& record, MonitorLook look, MonitorPlace from, MonitorPlace to);
