/*
 * Checks how a monitor's record is turned into numbered rows, shown as text or hex, and copied
 * from the screen. A shared session record supplies known chunks whose formatted rows are compared
 * literally. A second, overfilled record tests that looking up rows by number, by byte and by
 * stepping agree. The last tests go from bytes to columns and from column ranges to copied text.
 */
#include "monitor/MonitorRows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

constexpr auto R = LineDirection::Received;
constexpr auto T = LineDirection::Sent;
constexpr WallTime Morning{1'799'067'802'517, 60};   // 2027-01-04T14:03:22.517 local

// Row numbers start at First(), which is not 0 once old chunks have gone, so the loop runs between
// First() and End().
std::vector<std::string> AllRows(const MonitorRecord& record, MonitorLook look)
{
    const MonitorRows rows(record, look.Format);
    std::vector<std::string> shown;
    for (std::uint64_t number = rows.First(); number < rows.End(); ++number)
        shown.push_back(FormatRow(record, rows.At(number), look));
    return shown;
}

// Each piece has its own tick, so neighbouring pieces of one direction stay separate chunks with
// their own time.
MonitorRecord Session()
{
    MonitorRecord record;
    record.Add(R, "login: \r\n", 1, 12345, Morning);
    record.Add(T, "root\r", 2, 20001, {Morning.UnixMs + 1000, Morning.OffsetMinutes});
    // The largest 32-bit millisecond count fills all seven digits of the seconds column,
    // 4294967.295; smaller times are padded on the left to match.
    record.Add(R, "one\ntwo\nthree", 3, 4294967295u, Morning);
    // The explicit length of 20 is needed because the data begins with a zero byte, where a plain
    // C string would end.
    record.Add(R, std::string("\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10\x11\x12\x13", 20), 4, 0, Morning);
    return record;
}

TEST(MonitorRows, EachChunkBeginsWithItsTimeAndDirectionInTextOrHex)
{
    const MonitorRecord record = Session();
    const std::string blank(16, ' ');
    // The 20 counting bytes make two text rows: the first ends after the line feed 0x0a, the other
    // nine bytes follow. Continuation rows have 16 blanks in place of the time and direction.
    EXPECT_EQ(AllRows(record, {MonitorFormat::Text, MonitorTime::SinceOpen}),
              (std::vector<std::string>{
                  "     12.345 RX  login: \\r\\n",
                  "     20.001 TX  root\\r",
                  "4294967.295 RX  one\\n",
                  blank + "two\\n",
                  blank + "three",
                  "      0.000 RX  \\x00\\x01\\x02\\x03\\x04\\x05\\x06\\x07\\x08\\t\\n",
                  blank + "\\x0b\\x0c\\r\\x0e\\x0f\\x10\\x11\\x12\\x13",
              }));
    // Hex rows ignore line feeds and break every 16 bytes, so the same 20 bytes split into 16 and
    // 4. Short rows are padded so that the character column stays aligned.
    EXPECT_EQ(AllRows(record, {MonitorFormat::Hex, MonitorTime::WallClock}),
              (std::vector<std::string>{
                  "2027-01-04T14:03:22.517 RX  6c 6f 67 69 6e 3a 20 0d 0a                       login: ..",
                  "2027-01-04T14:03:23.517 TX  72 6f 6f 74 0d                                   root.",
                  "2027-01-04T14:03:22.517 RX  6f 6e 65 0a 74 77 6f 0a 74 68 72 65 65           one.two.three",
                  "2027-01-04T14:03:22.517 RX  00 01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f  ................",
                  std::string(PrefixWidth(MonitorTime::WallClock), ' ') + "10 11 12 13                                      ....",
              }));
}

TEST(MonitorRows, ARowIsFoundByItsNumberOrByAByteOfItAlsoAfterTheOldestWent)
{
    // Room for 300 bytes in 8 chunks of at most 64 bytes.
    MonitorRecord record({300, 8, 64});
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += std::string(static_cast<std::size_t>(i % 7), 'x') + "\n" + std::string(static_cast<std::size_t>(i % 5) * 30, 'y');
    // Reads are 40 to 99 bytes long, so some exceed 64 and split; thirty of them overflow the
    // record, which makes the first row number and first byte differ from zero.
    for (std::uint32_t tick = 0; tick < 30; ++tick)
        record.Add(tick % 3 == 0 ? T : R, std::string_view(text).substr(tick * 13 % 200, 40 + tick * 7 % 60), tick, 0, {});
    ASSERT_GT(record.Dropped(), 0u);
    for (const MonitorFormat format : {MonitorFormat::Text, MonitorFormat::Hex}) {
        const MonitorRows rows(record, format);
        // Stepped along with After() from the first row, to be compared with the direct lookup by
        // number.
        MonitorRow walked = rows.At(rows.First());
        std::uint64_t place = record.FirstByte();
        for (std::uint64_t number = rows.First(); number < rows.End(); ++number) {
            const MonitorRow found = rows.At(number);
            EXPECT_EQ(found.Number, number);
            EXPECT_EQ(found.Begin, walked.Begin);
            EXPECT_EQ(found.End, walked.End);
            EXPECT_EQ(found.Chunk, walked.Chunk);
            EXPECT_EQ(found.FirstOfChunk, found.Begin == record.Chunk(found.Chunk).Start);
            EXPECT_EQ(found.Begin, place);   // the rows cover every byte once, in order
            EXPECT_LT(found.Begin, found.End);
            // Every byte of the row must lead back to it, not just its first; the loop also moves
            // place to where the next row has to begin.
            for (; place < found.End; ++place)
                EXPECT_EQ(rows.Holding(place).Number, number);
            // The last row has no successor, so After() is not asked for one.
            if (number + 1 < rows.End())
                walked = rows.After(walked);
        }
        EXPECT_EQ(place, record.EndByte());
    }
}

TEST(MonitorRows, AByteSColumnsAreWhereItsEscapeOrItsHexStands)
{
    MonitorRecord record;
    // The literal is split because "\x1bb" would read the b as a further hex digit.
    record.Add(R, "a\r\x1b" "b\\", 0, 0, {});
    const MonitorRows text(record, MonitorFormat::Text);
    const MonitorRow row = text.At(0);
    const MonitorLook look{MonitorFormat::Text, MonitorTime::SinceOpen};
    const std::size_t prefix = PrefixWidth(MonitorTime::SinceOpen);
    const std::string shown = FormatRow(record, row, look);
    const std::vector<std::string> each{"a", "\\r", "\\e", "b", "\\\\"};
    for (std::size_t i = 0; i < each.size(); ++i) {
        // Escapes take two columns here, so after the 16-column prefix the bytes stand at 16, 17,
        // 19, 21 and 22.
        const ByteColumns columns = ColumnsOfByte(record, row, look, i);
        EXPECT_EQ(shown.substr(columns.Begin, columns.End - columns.Begin), each[i]);
    }
    const MonitorLook hex{MonitorFormat::Hex, MonitorTime::SinceOpen};
    const ByteColumns third = ColumnsOfByte(record, MonitorRows(record, MonitorFormat::Hex).At(0), hex, 2);
    // Each hex byte takes two digits and a blank, so byte 2 starts 2 * 3 = 6 columns after the
    // prefix.
    EXPECT_EQ(third.Begin, prefix + 6);
    EXPECT_EQ(FormatRow(record, MonitorRows(record, MonitorFormat::Hex).At(0), hex).substr(third.Begin, 2), "1b");
}

TEST(MonitorRows, ACopyIsTheRowsBetweenTwoPlacesWithoutTheirEndingBlanks)
{
    const MonitorRecord record = Session();
    const MonitorLook look{MonitorFormat::Text, MonitorTime::SinceOpen};
    const std::size_t data = PrefixWidth(MonitorTime::SinceOpen);
    // A place is a row number and a column, and the end column is not included: six columns give
    // "login:".
    EXPECT_EQ(MonitorTextBetween(record, look, {0, data}, {0, data + 6}), "login:");
    // These seven columns include the blank after the colon, which is trimmed from the copy.
    EXPECT_EQ(MonitorTextBetween(record, look, {0, data + 7}, {0, data}), "login:");   // either way round
    // Starting at column 5 skips the padding before 20.001; the blanks leading row 3 are kept, as
    // only ending ones go.
    EXPECT_EQ(MonitorTextBetween(record, look, {1, 5}, {3, data + 2}), "20.001 TX  root\\r\n4294967.295 RX  one\\n\n                tw");
    // An end row beyond the last one takes in all seven rows, with no newline after the final one.
    EXPECT_EQ(MonitorTextBetween(record, look, {0, 0}, {99, 0}),
              "     12.345 RX  login: \\r\\n\n     20.001 TX  root\\r\n4294967.295 RX  one\\n\n                two\\n\n"
              "                three\n      0.000 RX  \\x00\\x01\\x02\\x03\\x04\\x05\\x06\\x07\\x08\\t\\n\n"
              "                \\x0b\\x0c\\r\\x0e\\x0f\\x10\\x11\\x12\\x13");
    EXPECT_EQ(MonitorTextBetween(record, look, {2, 3}, {2, 3}), "");
    // Column 999 is past the row's end, so the copy stops with the row.
    EXPECT_EQ(MonitorTextBetween(record, {MonitorFormat::Hex, MonitorTime::SinceOpen}, {1, data}, {1, 999}),
              "72 6f 6f 74 0d                                   root.");
}

} // namespace
