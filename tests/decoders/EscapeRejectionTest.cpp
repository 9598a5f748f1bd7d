// Sequences the decoder does not accept: one list entry each, and the raw
// text handed on to the interpreter as if it had never been collected.
#include "EscapeHarness.h"

#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>

namespace {

using namespace std::string_literals;

std::string Repeat(char ch, std::size_t count) { return std::string(count, ch); }

struct RejectCase {
    friend void PrintTo(const RejectCase& c, std::ostream* os) { *os << c.Name; }
    const char* Name;
    std::string Input;
    std::string Entry;
    std::string RowText;  // row 1 afterwards
    int Col, Row;
};

class RejectTable : public ::testing::TestWithParam<RejectCase> {};

TEST_P(RejectTable, ListsTheSequenceAndHandsItOnRaw)
{
    const RejectCase& c = GetParam();
    EscapeHarness h;
    h.Feed(c.Input);
    EXPECT_EQ(h.Errors.Entries(), std::deque<std::string>{c.Entry});
    EXPECT_EQ(h.HandedOn, c.Input);
    EXPECT_EQ(h.Row(1), c.RowText);
    EXPECT_EQ(h.Screen.CursorCol, c.Col);
    EXPECT_EQ(h.Screen.CursorRow, c.Row);
    EXPECT_FALSE(h.Decoder.EscActive);
    EXPECT_EQ(h.Decoder.EscBuffer, "");
}

INSTANTIATE_TEST_SUITE_P(Cases, RejectTable, ::testing::Values(
    RejectCase{"PositionWithOneField", "\033[5H", "<ESC>[5H", "[5H", 4, 1},
    RejectCase{"PositionWithThreeFields", "\033[1;2;3H", "<ESC>[1;2;3H", "[1;2;3H", 8, 1},
    RejectCase{"PositionFWithOneField", "\033[5f", "<ESC>[5f", "[5f", 4, 1},
    RejectCase{"CountWithTwoFields", "\033[1;2A", "<ESC>[1;2A", "[1;2A", 6, 1},
    RejectCase{"EraseDisplayThree", "\033[3J", "<ESC>[3J", "[3J", 4, 1},
    RejectCase{"EraseDisplayTwoFields", "\033[1;2J", "<ESC>[1;2J", "[1;2J", 6, 1},
    RejectCase{"EraseLineThree", "\033[3K", "<ESC>[3K", "[3K", 4, 1},
    RejectCase{"EraseLineEmptyFields", "\033[;K", "<ESC>[;K", "[;K", 4, 1},
    RejectCase{"MarginsWithOneField", "\033[5r", "<ESC>[5r", "[5r", 4, 1},
    RejectCase{"MarginsWithThreeFields", "\033[1;2;3r", "<ESC>[1;2;3r", "[1;2;3r", 8, 1},
    RejectCase{"UnknownFinal", "\033[5X", "<ESC>[5X", "[5X", 4, 1},
    RejectCase{"HighByteFinal", "\033[5\xe9", "<ESC>[5\xe9", "[5\xe9", 4, 1},
    RejectCase{"PrivateMarkerEndsAtQuestionMark", "\033[?25h", "<ESC>[?", "[?25h", 6, 1},
    RejectCase{"EscAfterEsc", "\033\033AB", "<ESC>\033", "AB", 3, 1},
    RejectCase{"EscInsideControlSequence", "\033[1\033[2A", "<ESC>[1\033", "[1[2A", 6, 1},
    RejectCase{"CrEndsSequence", "\033[12\r", "<ESC>[12\r", "[12", 1, 1},
    RejectCase{"LfEndsSequence", "\033[12\n", "<ESC>[12\n", "[12", 4, 2},
    RejectCase{"DleEndsSequence", "\033[1\020", "<ESC>[1\020", "[1", 3, 1},
    RejectCase{"CountBeyond32Bits", "\033[99999999999A", "<ESC>[99999999999A", "[99999999999A", 14, 1},
    RejectCase{"CountOneBeyondLargest", "\033[2147483648B", "<ESC>[2147483648B", "[2147483648B", 13, 1},
    RejectCase{"EraseNumberThatWrapsToZero", "\033[4294967296J", "<ESC>[4294967296J", "[4294967296J", 13, 1},
    RejectCase{"RowBeyond32Bits", "\033[99999999999;1H", "<ESC>[99999999999;1H", "[99999999999;1H", 16, 1},
    RejectCase{"MarginBeyond32Bits", "\033[1;99999999999r", "<ESC>[1;99999999999r", "[1;99999999999r", 16, 1},
    RejectCase{"RenditionBeyond32Bits", "\033[1;99999999999m", "<ESC>[1;99999999999m", "[1;99999999999m", 16, 1},
    RejectCase{"ResetIsNotKnown", "\033c", "<ESC>c", "c", 2, 1},
    RejectCase{"CharacterSetIsNotKnown", "\033(B", "<ESC>(", "(B", 3, 1},
    RejectCase{"UnknownTwoCharacter", "\0339", "<ESC>9", "9", 2, 1},
    RejectCase{"LowerCaseIndexIsNotKnown", "\033d", "<ESC>d", "d", 2, 1},
    RejectCase{"ControlAfterEsc", "ab\033\r", "<ESC>\r", "ab", 1, 1}),
    [](const ::testing::TestParamInfo<RejectCase>& info) { return std::string(info.param.Name); });

TEST(EscapeRejection, RenditionFieldsBeforeTheBadOneTakeEffect)
{
    EscapeHarness h;
    h.Feed("\033[1;99999999999;4m");
    EXPECT_TRUE(h.Screen.FontBold);
    EXPECT_FALSE(h.Screen.FontUnderline);
    EXPECT_EQ(h.Errors.Entries(), std::deque<std::string>{"<ESC>[1;99999999999;4m"});
    // The raw text is drawn in the rendition the good fields set.
    EXPECT_EQ(h.Screen.CellAt(1, 1).Style, StyleBold);
}

TEST(EscapeRejection, RejectedSequenceChangesNothingElse)
{
    EscapeHarness h;
    h.Feed("\033[5;20r\033[31m");
    h.PlaceCursor(10, 12);
    h.Feed("\033[7;99999999999H\033[99999999999;1r\033[4294967297A");
    EXPECT_EQ(h.Screen.CursorRow, 12);
    EXPECT_EQ(h.Screen.ScrollTop, 5);
    EXPECT_EQ(h.Screen.ScrollBottom, 20);
    EXPECT_EQ(h.Screen.ForeIndex, 1);
    EXPECT_EQ(h.Errors.Entries().size(), 3u);
}

TEST(EscapeRejection, OutputIsReplacedNotAppended)
{
    EscapeHarness h;
    std::string out = "left over";
    h.Decoder.EscFilter('A', out);
    EXPECT_EQ(out, "A");
    h.Decoder.EscFilter(27, out);
    EXPECT_EQ(out, "");
    h.Decoder.EscFilter('[', out);
    EXPECT_EQ(out, "");
    h.Decoder.EscFilter('?', out);
    EXPECT_EQ(out, "\033[?");
    h.Decoder.EscFilter('1', out);
    EXPECT_EQ(out, "1");
}

TEST(EscapeRejection, RejectHandsOnWhatWasCollected)
{
    EscapeHarness h;
    h.Feed("\033[12;");
    std::string out = "left over";
    h.Decoder.EscReject(out);
    EXPECT_EQ(out, "\033[12;");
    EXPECT_EQ(h.Errors.Entries(), std::deque<std::string>{"<ESC>[12;"});
    EXPECT_FALSE(h.Decoder.EscActive);
    EXPECT_EQ(h.Decoder.EscBuffer, "");
}

TEST(EscapeRejection, SequenceReachingTheBoundUnfinishedIsRejectedThere)
{
    EscapeHarness h;
    const std::string digits = Repeat('1', 100);
    h.Feed("\033[" + digits + "A");
    const std::string collected = "[" + digits.substr(0, MaxEscapeSequenceLength - 2);
    EXPECT_EQ(h.Errors.Entries(), std::deque<std::string>{"<ESC>" + collected});
    // The rest are ordinary characters; the final no longer acts.
    EXPECT_EQ(h.HandedOn, "\033[" + digits + "A");
    EXPECT_EQ(h.Row(1), "[" + digits.substr(0, 79));
    EXPECT_EQ(h.Row(2), digits.substr(79) + "A");
}

TEST(EscapeRejection, SequenceOfExactlyTheBoundIsAccepted)
{
    EscapeHarness h;
    const std::string params = Repeat('0', 28) + "12;" + Repeat('0', 28) + "34";
    const std::string sequence = "\033[" + params + "H";
    ASSERT_EQ(sequence.size(), MaxEscapeSequenceLength);
    h.Feed(sequence);
    EXPECT_TRUE(h.Errors.Entries().empty());
    EXPECT_EQ(h.Screen.CursorRow, 12);
    EXPECT_EQ(h.Screen.CursorCol, 34);
}

TEST(EscapeRejection, ParameterFloodNeverGrowsTheBuffer)
{
    EscapeHarness h;
    std::string out;
    h.Decoder.EscFilter(27, out);
    h.Decoder.EscFilter('[', out);
    std::size_t handedOn = 0;
    for (int n = 0; n < 100000; ++n) {
        h.Decoder.EscFilter(n % 3 == 0 ? ';' : '9', out);
        handedOn += out.size();
        ASSERT_LE(h.Decoder.EscBuffer.size(), MaxEscapeSequenceLength);
    }
    EXPECT_EQ(h.Errors.Entries().size(), 1u);
    EXPECT_EQ(handedOn, 100000u + 2u);  // nothing held back once rejected
}

TEST(EscapeRejection, ListKeepsTheLastThousandAndSavesThemOldestFirst)
{
    TempDirectory dir;
    ScopedWorkingDirectory inDir(dir.Path());
    EscapeHarness h;
    for (int n = 0; n < 1005; ++n)
        h.Feed("\033[" + std::to_string(n) + "X");
    ASSERT_EQ(h.Errors.Entries().size(), 1000u);
    EXPECT_EQ(h.Errors.Entries().front(), "<ESC>[5X");
    EXPECT_EQ(h.Errors.Entries().back(), "<ESC>[1004X");

    h.Feed("\033[12\r");
    ASSERT_TRUE(h.Errors.Save(ErrorListFileName));
    std::string expected;
    for (int n = 6; n < 1005; ++n)
        expected += "<ESC>[" + std::to_string(n) + "X\r\n";
    expected += "<ESC>[12\r\r\n";
    EXPECT_EQ(ReadWholeFile(dir.File("ErrorList.TXT")), expected);
}

TEST(EscapeDecoder, PassThroughLengthStopsAtEscAndIsZeroWhileCollecting)
{
    EscapeHarness h;
    EXPECT_EQ(h.Decoder.PassThroughLength("plain text"), 10u);
    EXPECT_EQ(h.Decoder.PassThroughLength("ab\033[Hcd"), 2u);
    EXPECT_EQ(h.Decoder.PassThroughLength("\033[H"), 0u);
    EXPECT_EQ(h.Decoder.PassThroughLength(""), 0u);
    h.Feed("\033[1");
    EXPECT_EQ(h.Decoder.PassThroughLength("2H"), 0u);
}

// Noise rich in sequence bytes, to drive the decoder through every state.
std::string SequenceNoise(std::size_t size)
{
    const std::string alphabet = "\033\033\033[[[0123456789;;;;ABCDHfJKmr78EM?\r\nxyz \x80\xff";
    std::mt19937 random(7);
    std::string text;
    for (std::size_t i = 0; i < size; ++i)
        text.push_back(alphabet[random() % alphabet.size()]);
    return text;
}

// What a pipeline does with runs that pass straight through.
void FeedInRuns(EscapeHarness& h, std::string_view text)
{
    while (!text.empty()) {
        const std::size_t run = h.Decoder.PassThroughLength(text);
        if (run > 0) {
            h.Interpreter.EmitText(text.substr(0, run));
            text.remove_prefix(run);
        } else {
            h.Feed(text.substr(0, 1));
            text.remove_prefix(1);
        }
    }
}

TEST(EscapeDecoder, PassingRunsOnWholeEqualsFilteringEveryByte)
{
    const std::string noise = SequenceNoise(200000);
    EscapeHarness byByte;
    byByte.Feed(noise);
    EscapeHarness inRuns;
    FeedInRuns(inRuns, noise);
    ASSERT_GT(byByte.Errors.Entries().size(), 100u);
    EXPECT_EQ(inRuns.Errors.Entries(), byByte.Errors.Entries());
    EXPECT_EQ(inRuns.Screen.CursorCol, byByte.Screen.CursorCol);
    EXPECT_EQ(inRuns.Screen.CursorRow, byByte.Screen.CursorRow);
    EXPECT_EQ(inRuns.Screen.ScrollTop, byByte.Screen.ScrollTop);
    EXPECT_EQ(inRuns.Screen.ScrollBottom, byByte.Screen.ScrollBottom);
    for (int row = 1; row <= ScreenRows; ++row)
        for (int col = 1; col <= ScreenColumns; ++col)
            ASSERT_EQ(inRuns.Screen.CellAt(col, row), byByte.Screen.CellAt(col, row)) << col << "," << row;
}

} // namespace
