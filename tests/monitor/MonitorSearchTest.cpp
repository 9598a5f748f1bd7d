/*
 * Checks byte searches over a record by table: each case gives the bytes sought, a starting place,
 * a way to go and the range expected. Places count from the first byte ever recorded, so they stay
 * valid after old chunks are dropped.
 */
#include "monitor/MonitorSearch.h"

#include <gtest/gtest.h>

namespace {

constexpr auto R = LineDirection::Received;
constexpr auto T = LineDirection::Sent;

struct SearchCase {
    const char* Bytes;
    std::uint64_t From;
    SearchWay Way;
    // Half-open range of the match, or nullopt when there is none.
    std::optional<ByteRange> Found;
};

TEST(MonitorSearch, FindsBytesWithinARunOfOneDirectionForwardAndBackward)
{
    // The pieces total 40 bytes against a limit of 38, so the oldest chunk of 8 goes and the
    // record starts at 8. With chunks of at most 8 bytes, the prompt line is also split, at 33.
    MonitorRecord record({38, 16, 8});
    record.Add(R, "dropped ", 0, 0, {});   // 0..8, gone once the record is full
    record.Add(R, "OK\r\nlo", 1, 0, {});   // 8..14
    record.Add(R, "gin: ", 2, 0, {});      // 14..19: "login" split over two reads
    record.Add(T, "OK", 3, 0, {});         // 19..21
    record.Add(R, "\r\nOK", 4, 0, {});     // 21..25
    record.Add(R, "prompt> OK\r\n", 5, 0, {});   // 25..37
    record.Add(T, "x", 6, 0, {});          // 37..38
    record.Add(R, "OK", 7, 0, {});         // 38..40
    ASSERT_EQ(record.FirstByte(), 8u);
    // Forward takes the first match beginning at or after the start, backward the last one
    // beginning before it: from 38 backward skips 38..40 and finds 33..35.
    const SearchCase cases[] = {
        {"OK", 0, SearchWay::Forward, ByteRange{8, 10}},
        {"OK", 9, SearchWay::Forward, ByteRange{19, 21}},
        {"OK", 21, SearchWay::Forward, ByteRange{23, 25}},
        {"login", 0, SearchWay::Forward, ByteRange{12, 17}},   // across two reads
        {"\r\nOK", 0, SearchWay::Forward, ByteRange{21, 25}},
        {": OK", 0, SearchWay::Forward, std::nullopt},          // ": " received, "OK" sent
        {"OK\r\n", 19, SearchWay::Forward, ByteRange{33, 37}}, // not the sent "OK" and the CR LF received after it
        {"OK\r\nOK", 0, SearchWay::Forward, std::nullopt},
        {"dropped", 0, SearchWay::Forward, std::nullopt},
        {"OK", 40, SearchWay::Forward, std::nullopt},
        {"OK", 100, SearchWay::Backward, ByteRange{38, 40}},
        {"OK", 38, SearchWay::Backward, ByteRange{33, 35}},
        {"OK", 24, SearchWay::Backward, ByteRange{23, 25}},    // a match that begins before `from`
        {"OK", 9, SearchWay::Backward, ByteRange{8, 10}},
        {"OK", 8, SearchWay::Backward, std::nullopt},
        {"", 0, SearchWay::Forward, std::nullopt},
    };
    for (const SearchCase& c : cases)
        EXPECT_EQ(FindBytes(record, c.Bytes, c.From, c.Way), c.Found) << c.Bytes << " from " << c.From;
    EXPECT_EQ(FindBytes(MonitorRecord({16, 4, 8}), "OK", 0, SearchWay::Forward), std::nullopt);
}

} // namespace
