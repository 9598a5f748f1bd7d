/*
 * Holds a bounded stretch of line traffic in two rings, one of raw bytes sized once and one of
 * chunk headers that grows by doubling. Add cuts a read or write into pieces; AddPiece drops the
 * oldest chunks until a piece fits, copies it in and has CountRows bring the row totals up to
 * date. Byte places and row numbers only grow, and a place modulo the byte ring's size is its slot
 * there. Starts and RowsBefore therefore ascend from the oldest chunk to the newest, which lets
 * the lookups search by halves.
 */
#include "monitor/MonitorRecord.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t FirstChunkRoom = 256;
constexpr auto TextIndex = static_cast<std::size_t>(MonitorFormat::Text);
constexpr auto HexIndex = static_cast<std::size_t>(MonitorFormat::Hex);

// Rounds up: 17 bytes take (17 + 15) / 16 = 2 rows, and no bytes take none.
std::uint32_t HexRows(std::uint64_t length)
{
    return static_cast<std::uint32_t>((length + MonitorRecord::HexRowBytes - 1) / MonitorRecord::HexRowBytes);
}

} // namespace

MonitorRecord::MonitorRecord(MonitorLimits limits)
    : Limits(limits), Bytes(std::max<std::size_t>(limits.MaxBytes, 1)), Chunks(std::min(FirstChunkRoom, std::max<std::size_t>(limits.MaxChunks, 1)))
{
    // Neither ring may have size zero, since slots are found modulo that size. A chunk is held to
    // the size of the byte ring, so that a piece always fits once enough old chunks are gone.
    Limits.MaxBytes = Bytes.size();
    Limits.MaxChunks = std::max<std::size_t>(Limits.MaxChunks, 1);
    Limits.MaxChunkBytes = std::clamp<std::size_t>(Limits.MaxChunkBytes, 1, Limits.MaxBytes);
}

void MonitorRecord::Add(LineDirection direction, std::string_view bytes, std::uint32_t tick, std::uint32_t sinceOpenMs,
                        WallTime wall)
{
    if (bytes.empty())
        return;
    // The front that cannot be held counts as dropped but gets no place: with room for 10, a write
    // of 12 adds 2 to DroppedBytes and 10 to Taken.
    if (bytes.size() > Limits.MaxBytes) {
        DroppedBytes += bytes.size() - Limits.MaxBytes;
        bytes.remove_prefix(bytes.size() - Limits.MaxBytes);
    }
    bool join = !Empty() && Last().Direction == direction && tick == LastTick;
    LastTick = tick;
    while (!bytes.empty()) {
        const std::size_t room = join ? Limits.MaxChunkBytes - Last().Length : Limits.MaxChunkBytes;
        // The last chunk is full, so the loop goes round again with the room of a new one. With
        // chunks of at most 4 bytes, a write of 10 becomes 4, 4 and 2.
        if (room == 0) {
            join = false;
            continue;
        }
        const std::size_t piece = std::min(room, bytes.size());
        AddPiece(direction, bytes.substr(0, piece), sinceOpenMs, wall, join);
        bytes.remove_prefix(piece);
        join = true;
    }
}

void MonitorRecord::AddPiece(LineDirection direction, std::string_view piece, std::uint32_t sinceOpenMs, WallTime wall,
                             bool join)
{
    // The chunk joined never goes for the room: it holds at most
    // MaxChunkBytes with the piece, and that fits the record.
    while (Count > (join ? 1U : 0U) && (Taken - FirstByte() + piece.size() > Limits.MaxBytes || (!join && Count == Limits.MaxChunks)))
        DropOldest();
    MonitorChunk& chunk = join ? LastChunk() : NewChunk();
    if (!join) {
        // The slot may still hold a dropped chunk's counts, and Length and Rows are added to
        // below.
        chunk = MonitorChunk{};
        chunk.Start = Taken;
        chunk.SinceOpenMs = sinceOpenMs;
        chunk.Wall = wall;
        chunk.Direction = direction;
        chunk.RowsBefore = RowsTaken;
    }
    // The piece may wrap: in a ring of 10, five bytes at place 18 go two into slots 8 and 9 and
    // three into slots 0 to 2.
    const std::size_t at = Taken % Bytes.size();
    const std::size_t first = std::min(piece.size(), Bytes.size() - at);
    std::memcpy(Bytes.data() + at, piece.data(), first);
    std::memcpy(Bytes.data(), piece.data() + first, piece.size() - first);
    Taken += piece.size();
    chunk.Length += static_cast<std::uint32_t>(piece.size());
    // Comes after Length has grown, as the hex rows are counted from it.
    CountRows(chunk, piece);
}

MonitorChunk& MonitorRecord::NewChunk()
{
    // AddPiece has kept Count below MaxChunks, so the larger ring has a free slot. The chunks are
    // copied oldest first through the old Head, which may be reset only afterwards. References to
    // chunks do not outlive this.
    if (Count == Chunks.size()) {
        std::vector<MonitorChunk> larger(std::min(Chunks.size() * 2, Limits.MaxChunks));
        for (std::size_t i = 0; i < Count; ++i)
            larger[i] = Chunk(i);
        Chunks = std::move(larger);
        Head = 0;
    }
    ++Count;
    return LastChunk();
}

void MonitorRecord::DropOldest()
{
    DroppedBytes += Chunk(0).Length;
    // Bytes stay in their ring until overwritten, and RowsTaken is left alone, so the later rows
    // keep their numbers.
    Head = (Head + 1) % Chunks.size();
    --Count;
}

void MonitorRecord::CountRows(MonitorChunk& chunk, std::string_view added)
{
    std::uint32_t& textRows = chunk.Rows[TextIndex];
    const std::uint32_t textBefore = textRows;
    // Goes on with the row the last piece left open; 0 means the next byte begins a row. With 90
    // bytes open, 10 more without LF fill the row with 6 and open another with 4, adding one row.
    std::size_t open = chunk.OpenTextRow;
    for (std::size_t next = 0; next < added.size();) {
        if (open == 0)
            ++textRows;
        const std::size_t take = std::min(TextRowBytes - open, added.size() - next);
        const void* lf = std::memchr(added.data() + next, '\n', take);
        if (lf != nullptr) {
            next = static_cast<std::size_t>(static_cast<const char*>(lf) - added.data()) + 1;
            open = 0;
        } else {
            next += take;
            open = (open + take) % TextRowBytes;
        }
    }
    chunk.OpenTextRow = static_cast<std::uint8_t>(open);
    RowsTaken[TextIndex] += textRows - textBefore;
    const std::uint32_t hexRows = HexRows(chunk.Length);
    // Only the growth is added: a chunk going from 10 bytes to 20 had one hex row and now has two.
    RowsTaken[HexIndex] += hexRows - chunk.Rows[HexIndex];
    chunk.Rows[HexIndex] = hexRows;
}

std::uint64_t MonitorRecord::FirstRow(MonitorFormat format) const
{
    // With nothing held this equals EndRow, so the range of rows is empty.
    return Empty() ? RowsTaken[static_cast<std::size_t>(format)] : Chunk(0).RowsBefore[static_cast<std::size_t>(format)];
}

std::uint64_t MonitorRecord::EndRow(MonitorFormat format) const
{
    return RowsTaken[static_cast<std::size_t>(format)];
}

std::string MonitorRecord::BytesBetween(std::uint64_t from, std::uint64_t to) const
{
    from = std::max(from, FirstByte());
    to = std::min(to, EndByte());
    std::string bytes;
    if (from >= to)
        return bytes;
    bytes.resize(static_cast<std::size_t>(to - from));
    const std::size_t at = from % Bytes.size();
    const std::size_t first = std::min(bytes.size(), Bytes.size() - at);
    std::memcpy(bytes.data(), Bytes.data() + at, first);
    std::memcpy(bytes.data() + first, Bytes.data(), bytes.size() - first);
    return bytes;
}

std::size_t MonitorRecord::ChunkOfRow(MonitorFormat format, std::uint64_t row) const
{
    // The last chunk whose rows begin at the row or before it.
    std::size_t low = 0;
    // Chunk low begins at the row or before, chunk high after it. With rows beginning at 0, 3 and
    // 7, row 5 moves low to 1, then high to 2, and gives chunk 1.
    std::size_t high = Count;
    const auto f = static_cast<std::size_t>(format);
    while (high - low > 1) {
        const std::size_t middle = low + (high - low) / 2;
        if (Chunk(middle).RowsBefore[f] <= row)
            low = middle;
        else
            high = middle;
    }
    return low;
}

std::size_t MonitorRecord::ChunkOfByte(std::uint64_t place) const
{
    std::size_t low = 0;
    std::size_t high = Count;
    while (high - low > 1) {
        const std::size_t middle = low + (high - low) / 2;
        if (Chunk(middle).Start <= place)
            low = middle;
        else
            high = middle;
    }
    return low;
}

std::uint64_t MonitorRecord::TextRowEnd(const MonitorChunk& chunk, std::uint64_t from) const
{
    // Must end rows by the rule CountRows counts them by, or walking the rows would not meet the
    // chunk's totals. The start has to be a row's first byte.
    const std::uint64_t end = std::min<std::uint64_t>(chunk.End(), from + TextRowBytes);
    // At most two runs: the ring may wrap within the row.
    for (std::uint64_t place = from; place < end;) {
        const std::size_t at = place % Bytes.size();
        const auto run = static_cast<std::size_t>(std::min<std::uint64_t>(end - place, Bytes.size() - at));
        if (const void* lf = std::memchr(Bytes.data() + at, '\n', run))
            return place + static_cast<std::size_t>(static_cast<const char*>(lf) - (Bytes.data() + at)) + 1;
        place += run;
    }
    return end;
}
