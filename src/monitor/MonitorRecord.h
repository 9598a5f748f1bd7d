#pragma once

#include "services/WallClock.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class LineDirection : std::uint8_t { Received, Sent };

// How the monitor shows bytes: text with escapes, a row ending after LF or
// at TextRowBytes bytes, or hex and ASCII, HexRowBytes a row.
enum class MonitorFormat : std::uint8_t { Text, Hex };
constexpr std::size_t MonitorFormats = 2;

// What the record keeps at most; the oldest chunks go first.
struct MonitorLimits {
    std::size_t MaxBytes = 1 << 20;
    std::size_t MaxChunks = 1 << 15;
    // A chunk grows no larger, so that dropping the oldest frees room in small steps.
    std::size_t MaxChunkBytes = 1 << 16;
};

// Bytes of one direction that crossed the line within one tick.
struct MonitorChunk {
    std::uint64_t Start = 0;   // its first byte's place among all the record took
    std::uint32_t Length = 0;
    std::uint32_t SinceOpenMs = 0;
    WallTime Wall;
    LineDirection Direction = LineDirection::Received;
    // The bytes in its last text row while that row takes more; 0 once it ended.
    std::uint8_t OpenTextRow = 0;
    // Per format: the rows of every chunk before it since the record began, and its own.
    std::array<std::uint64_t, MonitorFormats> RowsBefore{};
    std::array<std::uint32_t, MonitorFormats> Rows{};

    std::uint64_t End() const { return Start + Length; }
    std::uint64_t RowsEnd(MonitorFormat format) const
    {
        const auto f = static_cast<std::size_t>(format);
        return RowsBefore[f] + Rows[f];
    }
};

// What crossed the line while the monitor watched, bounded: the newest
// chunks up to MaxBytes and MaxChunks. Bytes and rows are numbered from the
// record's start, so that a place stays the same while older chunks go.
// The room for the bytes is taken at once; that of the chunks grows as they come.
class MonitorRecord {
public:
    static constexpr std::size_t TextRowBytes = 96;
    static constexpr std::size_t HexRowBytes = 16;

    explicit MonitorRecord(MonitorLimits limits = {});

    // One read or write. Bytes of the same direction in the same tick join
    // the last chunk. A write larger than the record keeps its end.
    void Add(LineDirection direction, std::string_view bytes, std::uint32_t tick, std::uint32_t sinceOpenMs, WallTime wall);

    bool Empty() const { return Count == 0; }
    std::size_t ChunkCount() const { return Count; }
    // 0 is the oldest held.
    const MonitorChunk& Chunk(std::size_t index) const { return Chunks[(Head + index) % Chunks.size()]; }
    const MonitorChunk& Last() const { return Chunk(Count - 1); }

    // The bytes no longer held, or never held.
    std::uint64_t Dropped() const { return DroppedBytes; }
    std::uint64_t FirstByte() const { return Empty() ? Taken : Chunk(0).Start; }
    std::uint64_t EndByte() const { return Taken; }
    std::uint64_t FirstRow(MonitorFormat format) const;
    std::uint64_t EndRow(MonitorFormat format) const;

    std::uint8_t ByteAt(std::uint64_t place) const { return static_cast<std::uint8_t>(Bytes[place % Bytes.size()]); }
    // The held bytes from `from` up to `to`.
    std::string BytesBetween(std::uint64_t from, std::uint64_t to) const;

    // The chunk holding a row, or a byte, that is held.
    std::size_t ChunkOfRow(MonitorFormat format, std::uint64_t row) const;
    std::size_t ChunkOfByte(std::uint64_t place) const;

    // Where the text row that begins at `from` of chunk ends.
    std::uint64_t TextRowEnd(const MonitorChunk& chunk, std::uint64_t from) const;

private:
    void AddPiece(LineDirection direction, std::string_view piece, std::uint32_t sinceOpenMs, WallTime wall, bool join);
    void DropOldest();
    MonitorChunk& NewChunk();
    MonitorChunk& LastChunk() { return Chunks[(Head + Count - 1) % Chunks.size()]; }
    void CountRows(MonitorChunk& chunk, std::string_view added);

    MonitorLimits Limits;
    std::vector<char> Bytes;
    std::vector<MonitorChunk> Chunks;   // a ring, from Head
    std::size_t Head = 0;
    std::size_t Count = 0;
    std::uint64_t Taken = 0;            // every byte held so far
    std::uint64_t DroppedBytes = 0;
    std::uint32_t LastTick = 0;
    std::array<std::uint64_t, MonitorFormats> RowsTaken{};
};
