#include "monitor/MonitorRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The chunks held, "R:abc|T:x|": direction and bytes.
std::string Held(const MonitorRecord& record)
{
    std::string held;
    for (std::size_t i = 0; i < record.ChunkCount(); ++i) {
        const MonitorChunk& chunk = record.Chunk(i);
        held += chunk.Direction == LineDirection::Received ? "R:" : "T:";
        held += record.BytesBetween(chunk.Start, chunk.End()) + "|";
    }
    return held;
}

struct Event {
    LineDirection Direction;
    const char* Bytes;
    std::uint32_t Tick;
    const char* HeldAfter;
    std::uint64_t DroppedAfter;
};

constexpr auto R = LineDirection::Received;
constexpr auto T = LineDirection::Sent;

TEST(MonitorRecord, KeepsTheNewestChunksWithinItsBoundsAndCountsWhatWentBefore)
{
    MonitorRecord record({10, 3, 4});
    const Event events[] = {
        {R, "abc", 0, "R:abc|", 0},
        {R, "de", 0, "R:abcd|R:e|", 0},               // the same tick joins, up to a chunk's most
        {T, "x", 0, "R:abcd|R:e|T:x|", 0},            // the other way is a chunk of its own
        {T, "y", 1, "R:e|T:x|T:y|", 4},                // a new tick too; past three chunks the oldest goes
        {T, "z", 1, "R:e|T:x|T:yz|", 4},
        {R, "fghij", 2, "T:yz|R:fghi|R:j|", 6},        // past ten bytes the oldest go, a chunk at a time
        {R, "0123456789ABCD", 3, "R:4567|R:89AB|R:CD|", 17},   // larger than the record: its end is kept
        {R, "", 4, "R:4567|R:89AB|R:CD|", 17},
    };
    for (const Event& event : events) {
        record.Add(event.Direction, event.Bytes, event.Tick, 0, {});
        EXPECT_EQ(Held(record), event.HeldAfter) << event.Bytes;
        EXPECT_EQ(record.Dropped(), event.DroppedAfter) << event.Bytes;
        EXPECT_LE(record.EndByte() - record.FirstByte(), 10u);
    }
    // Places count every byte the record took.
    EXPECT_EQ(record.FirstByte(), 13u);
    EXPECT_EQ(record.EndByte(), 23u);
    EXPECT_EQ(record.ChunkOfByte(18), 1u);
    EXPECT_EQ(record.BytesBetween(0, 100), "456789ABCD");
}

TEST(MonitorRecord, AChunkKeepsTheTimeOfItsFirstBytes)
{
    MonitorRecord record;
    record.Add(R, "ab", 7, 120, {5000, 60});
    record.Add(R, "cd", 7, 999, {9999, 0});
    record.Add(T, "k", 7, 121, {5001, 60});
    ASSERT_EQ(record.ChunkCount(), 2u);
    EXPECT_EQ(record.Chunk(0).SinceOpenMs, 120u);
    EXPECT_EQ(record.Chunk(0).Wall, (WallTime{5000, 60}));
    EXPECT_EQ(record.Chunk(0).Length, 4u);
    EXPECT_EQ(record.Chunk(1).SinceOpenMs, 121u);
}

struct RowCase {
    std::vector<std::string> Pieces;   // each a read of the same tick
    std::uint32_t TextRows;
    std::uint32_t HexRows;
};

TEST(MonitorRecord, TextRowsEndAfterLfOrAtTheirWidthAndHexRowsEverySixteenBytes)
{
    const std::string full(MonitorRecord::TextRowBytes, 'a');
    const RowCase cases[] = {
        {{"ab"}, 1, 1},
        {{"ab\n"}, 1, 1},
        {{"ab\ncd"}, 2, 1},
        {{"\n\n\n"}, 3, 1},
        {{full}, 1, 6},
        {{full + "b"}, 2, 7},
        {{full.substr(2) + "\r\n"}, 1, 6},   // a line of the width with its CR LF
        {{"ab", "c\nd"}, 2, 1},              // a row goes on in the next read of the chunk
        {{"ab\n", "cd"}, 2, 1},
        {{full.substr(1), "ab"}, 2, 7},
        {{std::string(16, 'x'), std::string(1, 'y')}, 1, 2},
    };
    for (const RowCase& c : cases) {
        MonitorRecord record;
        for (const std::string& piece : c.Pieces)
            record.Add(R, piece, 0, 0, {});
        ASSERT_EQ(record.ChunkCount(), 1u);
        EXPECT_EQ(record.Chunk(0).Rows[0], c.TextRows) << c.Pieces.front();
        EXPECT_EQ(record.Chunk(0).Rows[1], c.HexRows) << c.Pieces.front();
        EXPECT_EQ(record.EndRow(MonitorFormat::Text), c.TextRows);
        EXPECT_EQ(record.EndRow(MonitorFormat::Hex), c.HexRows);
    }
}

TEST(MonitorRecord, RowsKeepTheirNumbersWhileOlderChunksGo)
{
    MonitorRecord record({64, 4, 32});
    for (std::uint32_t tick = 0; tick < 10; ++tick)
        record.Add(tick % 2 == 0 ? R : T, "line\nmore\n", tick, 0, {});
    // Each chunk has two text rows and one hex row; four chunks are held.
    EXPECT_EQ(record.ChunkCount(), 4u);
    EXPECT_EQ(record.FirstRow(MonitorFormat::Text), 12u);
    EXPECT_EQ(record.EndRow(MonitorFormat::Text), 20u);
    EXPECT_EQ(record.FirstRow(MonitorFormat::Hex), 6u);
    EXPECT_EQ(record.EndRow(MonitorFormat::Hex), 10u);
    EXPECT_EQ(record.ChunkOfRow(MonitorFormat::Text, 13), 0u);
    EXPECT_EQ(record.ChunkOfRow(MonitorFormat::Text, 14), 1u);
    EXPECT_EQ(record.ChunkOfRow(MonitorFormat::Hex, 9), 3u);
    EXPECT_EQ(record.Dropped(), 60u);
}

TEST(MonitorRecord, AFloodKeepsAMegabyteAtMostAndTheChunksRoomGrowsOnlyAsTheyCome)
{
    MonitorRecord record;
    const MonitorLimits limits;
    std::string read(4096, '.');
    std::uint64_t total = 0;
    for (std::uint32_t tick = 0; tick < 1000; ++tick) {
        read[0] = static_cast<char>('a' + tick % 26);
        record.Add(R, read, tick, tick, {});
        total += read.size();
        ASSERT_LE(record.EndByte() - record.FirstByte(), limits.MaxBytes);
    }
    EXPECT_EQ(record.EndByte(), total);
    EXPECT_EQ(record.Dropped(), record.FirstByte());
    EXPECT_EQ(record.ChunkCount(), limits.MaxBytes / read.size());
    EXPECT_EQ(record.BytesBetween(record.Last().Start, record.EndByte()), read);
    // One byte a tick: the chunks' bound holds.
    for (std::uint32_t tick = 1000; tick < 1000 + limits.MaxChunks + 10; ++tick)
        record.Add(T, "k", tick, 0, {});
    EXPECT_EQ(record.ChunkCount(), limits.MaxChunks);
}

} // namespace
