/*
 * Checks the byte sources that hand out text in pieces, and the parsers for byte counts and size
 * replies. Next is given the room there is and ends its piece at a line end where one fits; the
 * tests pin down the cuts, the total length and that the piece size leaves the text unchanged. The
 * parsers are tested from tables in which nullopt means the input is refused.
 */
#include "simdevice/ByteSource.h"
#include "simdevice/GraphicsSize.h"
#include "simdevice/TextStream.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

std::string Drain(ByteSource& source, std::size_t pieceBytes)
{
    std::string all;
    while (!source.Done())
        all += source.Next(pieceBytes);
    return all;
}

TEST(TextStream, DeliversExactlyTheTotalInWholeLines)
{
    // The small totals sit around the line length of 80, which is 78 printable characters and CR
    // LF. With 81, one whole line is checked and the last byte counts only towards the size.
    for (std::uint64_t total : {0u, 1u, 79u, 80u, 81u, 100000u}) {
        TextStream stream(total);
        std::string text = Drain(stream, 4096);
        ASSERT_EQ(text.size(), total) << total;
        for (std::size_t start = 0; start + TextStream::LineLength <= text.size(); start += TextStream::LineLength) {
            std::string_view line(text.data() + start, TextStream::LineLength);
            EXPECT_EQ(line.substr(78), "\r\n") << start;
            for (char ch : line.substr(0, 78))
                ASSERT_TRUE(ch >= 32 && ch < 127) << start;
        }
    }
}

TEST(TextStream, NumbersItsLinesAndShiftsThePattern)
{
    TextStream stream(160);
    std::string text = stream.Next(1000);
    EXPECT_EQ(text.substr(0, 12), "00000000 !\"#");
    EXPECT_EQ(text.substr(80, 12), "00000001 \"#$");
}

TEST(TextStream, PiecesEndAtLineEndsWhereThereIsRoom)
{
    TextStream stream(1000);
    EXPECT_EQ(stream.Next(250).size(), 240u);
    // Less room than one line: the piece is cut where the room ends, and the
    // next one first finishes that line.
    EXPECT_EQ(stream.Next(30).size(), 30u);
    // 270 bytes are out, so 50 remain of the fourth line; in the 150 left after those, one more
    // line of 80 fits.
    EXPECT_EQ(stream.Next(200).size(), 50u + 80u);
}

TEST(TextStream, PiecesOfAnySizeMakeTheSameText)
{
    TextStream whole(1000);
    TextStream pieces(1000);
    std::string text;
    // The sizes run 1, 4, 13, 40, 24, 73 and stay between 1 and 97, so the room often ends inside
    // a line.
    for (std::size_t size = 1; !pieces.Done(); size = size * 3 % 97 + 1)
        text += pieces.Next(size);
    EXPECT_EQ(text, Drain(whole, 1000));
}

TEST(TextSource, CutsAfterTheLastLineEndThatFits)
{
    TextSource source("ab\ncd\nef");
    // "ab\ncd" would fit, but the cut goes back to the line end.
    EXPECT_EQ(source.Next(5), "ab\n");
    EXPECT_EQ(source.Next(1), "c");
    EXPECT_EQ(source.Next(100), "d\nef");
    EXPECT_TRUE(source.Done());
}

struct CountCase {
    friend void PrintTo(const CountCase& c, std::ostream* os) { *os << '"' << c.Text << '"'; }
    const char* Text;
    std::optional<std::uint64_t> Count;
};

class ByteCountTable : public ::testing::TestWithParam<CountCase> {};

TEST_P(ByteCountTable, Parses)
{
    EXPECT_EQ(ParseByteCount(GetParam().Text), GetParam().Count);
}

// The suffixes multiply by 1024 or 1024 * 1024. The last rows sit at the 64-bit limit:
// 17592186044416 is 2^44 and fits, but times 2^20 it is 2^64, one too many.
INSTANTIATE_TEST_SUITE_P(Cases, ByteCountTable, ::testing::Values(
    CountCase{"1000", 1000},
    CountCase{"0", 0},
    CountCase{"4k", 4096},
    CountCase{"4K", 4096},
    CountCase{"10M", 10485760},
    CountCase{"2m", 2097152},
    CountCase{"", std::nullopt},
    CountCase{"k", std::nullopt},
    CountCase{"12x", std::nullopt},
    CountCase{"-5", std::nullopt},
    CountCase{"1 k", std::nullopt},
    CountCase{"18446744073709551615", 18446744073709551615u},
    CountCase{"18446744073709551616", std::nullopt},
    CountCase{"17592186044416M", std::nullopt}));

struct ReplyCase {
    friend void PrintTo(const ReplyCase& c, std::ostream* os) { *os << '"' << c.Reply << '"'; }
    const char* Reply;
    std::optional<GraphicsSize> Size;
};

class SizeReplyTable : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(SizeReplyTable, Parses)
{
    EXPECT_EQ(ParseSizeReply(GetParam().Reply), GetParam().Size);
}

// Comma and semicolon both separate, with spaces allowed around the numbers. "10, 10" is refused
// although it is well formed, and 99999999999 does not fit a 32-bit int.
INSTANTIATE_TEST_SUITE_P(Cases, SizeReplyTable, ::testing::Values(
    ReplyCase{"640, 288", GraphicsSize{640, 288}},
    ReplyCase{"1280,576", GraphicsSize{1280, 576}},
    ReplyCase{" 800 ; 600 ", GraphicsSize{800, 600}},
    ReplyCase{"640", std::nullopt},
    ReplyCase{"640, 288, 1", std::nullopt},
    ReplyCase{"640, abc", std::nullopt},
    ReplyCase{"10, 10", std::nullopt},
    ReplyCase{"-640, 288", std::nullopt},
    ReplyCase{"99999999999, 288", std::nullopt},
    ReplyCase{"", std::nullopt}));

} // namespace
