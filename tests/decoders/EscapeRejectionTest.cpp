// Sequences the decoder does not accept: one list entry each, and the raw
// text handed on to the interpreter as if it had never been collected.
#include "EscapeHarness.h"

#include "soak/SessionComparison.h"
#include "support/PipelineFeeding.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// Needs the parentheses: in braces the two values would be taken as a list of characters.
std::string Repeat(char ch, std::size_t count) { return std::string(count, ch); }

// One rejected sequence. Name also becomes part of the test's name, so it must be unique and made
// of letters and digits.
struct RejectCase {
    // GoogleTest finds this by the argument's type and prints the name instead of the bytes of the
    // struct.
    friend void PrintTo(const RejectCase& c, std::ostream* os) { *os << c.Name; }
    const char* Name;
    std::string Input;
    std::string Entry;
    std::vector<std::string> Calls = {};  // what the fields before a bad one asked for
};

class RejectTable : public ::testing::TestWithParam<RejectCase> {};

// A rejected sequence ends at the byte that spoils it, and what follows is plain text. In
// "\033[?25h" the entry stops at the question mark, while "25h" passes through, so the text handed
// on still equals the whole input.
TEST_P(RejectTable, ListsTheSequenceAndHandsItOnRaw)
{
    const RejectCase& c = GetParam();
    RecordingEscapeHarness h;
    h.Feed(c.Input);
    // Exactly one entry: an ESC that ends a sequence does not begin the next. After "\033[1\033"
    // the "[2A" is plain text, so it makes no call and no second entry.
    EXPECT_EQ(h.Errors.Entries(), std::deque<std::string>{c.Entry});
    EXPECT_EQ(h.HandedOn, c.Input);
    EXPECT_EQ(h.Screen.Calls, c.Calls);
    // The decoder must be idle again, or it would swallow the next character.
    EXPECT_FALSE(h.Decoder.EscActive);
    EXPECT_EQ(h.Decoder.EscBuffer, "");
}

// Numbers too large must be refused and not wrapped: in 32 bits 4294967297 would become 1 and
// 4294967296 would become 0, both valid. Rendition fields act one by one from the left, so in
// "1;31;99999999999;4" bold and the colour are set and stay set, while the 4 is never reached. An
// octal escape takes three digits at most, so "\0339" is ESC and then the character 9.
INSTANTIATE_TEST_SUITE_P(Cases, RejectTable, ::testing::Values(
    RejectCase{"PositionWithOneField", "\033[5H", "<ESC>[5H"},
    RejectCase{"PositionWithThreeFields", "\033[1;2;3H", "<ESC>[1;2;3H"},
    RejectCase{"PositionFWithOneField", "\033[5f", "<ESC>[5f"},
    RejectCase{"CountWithTwoFields", "\033[1;2A", "<ESC>[1;2A"},
    RejectCase{"CountWithEmptyFields", "\033[;C", "<ESC>[;C"},
    RejectCase{"EraseDisplayThree", "\033[3J", "<ESC>[3J"},
    RejectCase{"EraseDisplayTwoFields", "\033[1;2J", "<ESC>[1;2J"},
    RejectCase{"EraseLineThree", "\033[3K", "<ESC>[3K"},
    RejectCase{"EraseLineEmptyFields", "\033[;K", "<ESC>[;K"},
    RejectCase{"MarginsWithOneField", "\033[5r", "<ESC>[5r"},
    RejectCase{"MarginsWithThreeFields", "\033[1;2;3r", "<ESC>[1;2;3r"},
    RejectCase{"UnknownFinal", "\033[5X", "<ESC>[5X"},
    RejectCase{"HighByteFinal", "\033[5\xe9", "<ESC>[5\xe9"},
    RejectCase{"PrivateMarkerEndsAtQuestionMark", "\033[?25h", "<ESC>[?"},
    RejectCase{"EscAfterEsc", "\033\033AB", "<ESC>\033"},
    RejectCase{"EscInsideControlSequence", "\033[1\033[2A", "<ESC>[1\033"},
    RejectCase{"CrEndsSequence", "\033[12\r", "<ESC>[12\r"},
    RejectCase{"LfEndsSequence", "\033[12\n", "<ESC>[12\n"},
    RejectCase{"DleEndsSequence", "\033[1\020", "<ESC>[1\020"},
    RejectCase{"CountBeyond32Bits", "\033[99999999999A", "<ESC>[99999999999A"},
    RejectCase{"CountOneBeyondLargest", "\033[2147483648B", "<ESC>[2147483648B"},
    RejectCase{"CountThatWrapsToOne", "\033[4294967297A", "<ESC>[4294967297A"},
    RejectCase{"EraseNumberThatWrapsToZero", "\033[4294967296J", "<ESC>[4294967296J"},
    RejectCase{"RowBeyond32Bits", "\033[99999999999;1H", "<ESC>[99999999999;1H"},
    RejectCase{"ColumnBeyond32Bits", "\033[7;99999999999H", "<ESC>[7;99999999999H"},
    RejectCase{"MarginBeyond32Bits", "\033[1;99999999999r", "<ESC>[1;99999999999r"},
    RejectCase{"RenditionBeyond32Bits", "\033[1;99999999999m", "<ESC>[1;99999999999m", {"SetBold()"}},
    RejectCase{"RenditionStopsAtTheBadField", "\033[1;31;99999999999;4m", "<ESC>[1;31;99999999999;4m",
               {"SetBold()", "SetForeground(1)"}},
    RejectCase{"ResetIsNotKnown", "\033c", "<ESC>c"},
    RejectCase{"CharacterSetIsNotKnown", "\033(B", "<ESC>("},
    RejectCase{"UnknownTwoCharacter", "\0339", "<ESC>9"},
    RejectCase{"LowerCaseIndexIsNotKnown", "\033d", "<ESC>d"},
    RejectCase{"ControlAfterEsc", "ab\033\r", "<ESC>\r"}),
    [](const ::testing::TestParamInfo<RejectCase>& info) { return std::string(info.param.Name); });

// The raw text travels on as received characters: printable ones are drawn,
// control characters act, in the rendition that good fields before a bad
// one have set.
TEST(EscapeRejection, RawTextReachesTheScreenAsReceivedCharacters)
{
    // The input, the text of the first two rows afterwards, and the cursor's column and row, both
    // counted from 1.
    struct Case {
        std::string Input;
        std::string Row1, Row2;
        int Col, Row;
    };
    // The ESC takes no cell, so "[5H" fills three and leaves the cursor in column 4. The byte that
    // ended a sequence still acts: the CR goes back to column 1, and the LF goes down to row 2 but
    // stays in column 4.
    const Case cases[] = {
        {"\033[5H", "[5H", "", 4, 1},
        {"\033[?25h", "[?25h", "", 6, 1},
        {"\033[12\r", "[12", "", 1, 1},
        {"\033[12\n", "[12", "", 4, 2},
        {"\033\033AB", "AB", "", 3, 1},
    };
    for (const Case& c : cases) {
        EscapeHarness h;
        h.Feed(c.Input);
        EXPECT_EQ(h.Row(1), c.Row1) << c.Input;
        EXPECT_EQ(h.Row(2), c.Row2) << c.Input;
        EXPECT_EQ(h.Screen.CursorCol, c.Col) << c.Input;
        EXPECT_EQ(h.Screen.CursorRow, c.Row) << c.Input;
    }
    EscapeHarness h;
    h.Feed("\033[1;99999999999;4m");
    // The good field 1 has set bold before the bad one is met, so the raw text is drawn bold from
    // its first visible character, the bracket. The 4 after the bad field adds no style.
    EXPECT_EQ(h.Screen.CellAt(1, 1), (Cell{'[', 15, 0, StyleBold}));
}

// Each call overwrites the string, also with nothing while a sequence is collected. A caller that
// reuses one string has to take its content after each call.
TEST(EscapeRejection, OutputIsReplacedNotAppended)
{
    RecordingEscapeHarness h;
    std::string out = "left over";
    h.Decoder.EscFilter('A', out);
    EXPECT_EQ(out, "A");
    h.Decoder.EscFilter(27, out);
    EXPECT_EQ(out, "");
    h.Decoder.EscFilter('[', out);
    EXPECT_EQ(out, "");
    // The question mark rejects the sequence, so the three bytes held back come out together; the
    // 1 after it is plain text again.
    h.Decoder.EscFilter('?', out);
    EXPECT_EQ(out, "\033[?");
    h.Decoder.EscFilter('1', out);
    EXPECT_EQ(out, "1");
}

// Calls EscReject directly in the middle of a sequence: it lists what was collected, hands it on
// with its ESC and leaves the decoder idle.
TEST(EscapeRejection, RejectHandsOnWhatWasCollected)
{
    RecordingEscapeHarness h;
    h.Feed("\033[12;");
    std::string out = "left over";
    h.Decoder.EscReject(out);
    EXPECT_EQ(out, "\033[12;");
    EXPECT_EQ(h.Errors.Entries(), std::deque<std::string>{"<ESC>[12;"});
    EXPECT_FALSE(h.Decoder.EscActive);
    EXPECT_EQ(h.Decoder.EscBuffer, "");
}

// The bound counts the ESC and the bracket too. The test below pins it to 64, so 62 of the 100
// digits are collected, and the other 38 and the A pass as text.
TEST(EscapeRejection, SequenceReachingTheBoundUnfinishedIsRejectedThere)
{
    RecordingEscapeHarness h;
    const std::string digits = Repeat('1', 100);
    h.Feed("\033[" + digits + "A");
    const std::string collected = "[" + digits.substr(0, MaxEscapeSequenceLength - 2);
    EXPECT_EQ(h.Errors.Entries(), std::deque<std::string>{"<ESC>" + collected});
    // The rest are ordinary characters; the final no longer acts.
    EXPECT_EQ(h.HandedOn, "\033[" + digits + "A");
    EXPECT_EQ(h.Screen.Calls, std::vector<std::string>{});
}

// A final byte may be the last one that fits. The parameters are 28 + 3 + 28 + 2 = 61 bytes, and
// ESC, the bracket and the H make 64. Leading zeros do not change the numbers, so row 12 and
// column 34 come out, with the column first in the call.
TEST(EscapeRejection, SequenceOfExactlyTheBoundIsAccepted)
{
    RecordingEscapeHarness h;
    const std::string params = Repeat('0', 28) + "12;" + Repeat('0', 28) + "34";
    const std::string sequence = "\033[" + params + "H";
    ASSERT_EQ(sequence.size(), MaxEscapeSequenceLength);
    h.Feed(sequence);
    EXPECT_TRUE(h.Errors.Entries().empty());
    EXPECT_EQ(h.Screen.Calls, std::vector<std::string>{"CursorPosition(34, 12)"});
}

// Feeds parameters without ever sending a final byte, which would let an unbounded buffer grow
// with the input.
TEST(EscapeRejection, ParameterFloodNeverGrowsTheBuffer)
{
    RecordingEscapeHarness h;
    std::string out;
    h.Decoder.EscFilter(27, out);
    h.Decoder.EscFilter('[', out);
    std::size_t handedOn = 0;
    for (int n = 0; n < 100000; ++n) {
        h.Decoder.EscFilter(n % 3 == 0 ? ';' : '9', out);
        handedOn += out.size();
        // Stops at the first failure, which would otherwise repeat for the rest of the 100000
        // rounds.
        ASSERT_LE(h.Decoder.EscBuffer.size(), MaxEscapeSequenceLength);
    }
    // The rest holds no ESC, so after the one rejection it is ordinary text.
    EXPECT_EQ(h.Errors.Entries().size(), 1u);
    // The 100000 bytes of the loop, and the ESC and the bracket sent before it.
    EXPECT_EQ(handedOn, 100000u + 2u);  // nothing held back once rejected
}

// Of the 1005 sequences the first five are dropped. The one added before saving drops number 5 as
// well, so the file starts at 6: 999 old entries and the new one.
TEST(EscapeRejection, ListKeepsTheLastThousandAndSavesThemOldestFirst)
{
    TempDirectory dir;
    ScopedWorkingDirectory inDir(dir.Path());
    RecordingEscapeHarness h;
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
    // The first CR belongs to the entry, as the byte that ended the sequence; the CR LF after it
    // ends the line.
    expected += "<ESC>[12\r\r\n";
    EXPECT_EQ(ReadWholeFile(dir.File("ErrorList.TXT")), expected);
}

// Gives how many bytes from the start may go on without the filter. While a sequence is open the
// answer is 0 even for "2H", because those bytes belong to the sequence.
TEST(EscapeDecoder, PassThroughLengthStopsAtEscAndIsZeroWhileCollecting)
{
    RecordingEscapeHarness h;
    EXPECT_EQ(h.Decoder.PassThroughLength("plain text"), 10u);
    EXPECT_EQ(h.Decoder.PassThroughLength("ab\033[Hcd"), 2u);
    EXPECT_EQ(h.Decoder.PassThroughLength("\033[H"), 0u);
    EXPECT_EQ(h.Decoder.PassThroughLength(""), 0u);
    h.Feed("\033[1");
    EXPECT_EQ(h.Decoder.PassThroughLength("2H"), 0u);
}

// Noise rich in sequence bytes, to drive the decoder through every state:
// single bytes, and now and then numbers at the 32-bit edge or parameter
// runs that reach the length bound.
std::string SequenceNoise(std::size_t size)
{
    // Characters that are repeated here are drawn more often, so that many sequences begin and get
    // several fields.
    const std::string alphabet = "\033\033\033[[[0123456789;;;;ABCDHfJKmr78EM?\r\nxyz \x80\xff";
    // Right after ESC and the bracket the long runs lie around the bound of 64: the zeros and the
    // 5 make 62, the 61 semicolons make 63 and leave room for just a final byte, and the 62 ones
    // reach 64 unfinished.
    const std::string pieces[] = {"2147483647", "2147483648", "99999999999", "1;;4", Repeat('0', 59) + "5",
                                  Repeat(';', 61), Repeat('1', 62)};
    // The fixed seed gives the same noise on each run, so a failure can be repeated. The standard
    // lays down the numbers of mt19937 but not those of its distributions, hence the plain
    // remainders below.
    std::mt19937 random(7);
    std::string text;
    while (text.size() < size) {
        if (random() % 16 == 0)
            text += pieces[random() % std::size(pieces)];
        else
            text.push_back(alphabet[random() % alphabet.size()]);
    }
    return text;
}

// What the pipeline does, in pieces of any length.
void FeedAsThePipelineDoes(EscapeHarness& h, std::string_view text)
{
    std::mt19937 random(3);
    while (!text.empty()) {
        // Pieces of 1 to 300 bytes, the last one cut to what is left. A cut can fall inside a
        // sequence, so the decoder has to carry it over to the next piece.
        const std::string_view piece = text.substr(0, 1 + random() % 300);
        text.remove_prefix(piece.size());
        FeedLikeThePipeline(h.Decoder, piece, h.Out, [&](std::string_view handed) {
            h.HandedOn.append(handed);
            // Hands the run over whole, where Feed goes byte by byte, so the comparison also
            // covers the interpreter's way with runs.
            h.Interpreter.EmitText(handed);
        });
    }
}

// Gives two harnesses the same noise by the two ways and expects the same errors, text, open
// sequence and screen. Neither is reset between stretches, so a sequence may run from one into the
// next.
TEST(EscapeDecoder, RunsAndWholeSequencesEqualFilteringEveryByte)
{
    const std::string noise = SequenceNoise(400000);
    EscapeHarness byByte;
    EscapeHarness asPipeline;
    // Compared every few thousand bytes, before the error list drops entries.
    constexpr std::size_t Stretch = 8000;
    for (std::size_t start = 0; start < noise.size(); start += Stretch) {
        const std::string_view stretch = std::string_view(noise).substr(start, Stretch);
        byByte.Feed(stretch);
        FeedAsThePipelineDoes(asPipeline, stretch);
        // Stops at the first difference, since later ones may only follow from it; the message
        // tells how far the noise had got.
        ASSERT_EQ(asPipeline.Errors.Entries(), byByte.Errors.Entries()) << "by byte " << start + stretch.size();
        ASSERT_EQ(asPipeline.HandedOn, byByte.HandedOn) << "by byte " << start + stretch.size();
        ASSERT_EQ(asPipeline.Decoder.EscBuffer, byByte.Decoder.EscBuffer) << "by byte " << start + stretch.size();
        ASSERT_EQ(ScreenDifference(asPipeline.Screen, byByte.Screen), "") << "by byte " << start + stretch.size();
    }
    // A full list shows that the noise led to at least as many rejections as it holds, so the
    // comparison did not pass on plain text alone.
    EXPECT_EQ(byByte.Errors.Entries().size(), ErrorList::MaxEntries);
}

// The fast path takes a sequence, one that the text begins or a control
// sequence already open past its "[", as far as the text reaches: what ends
// there acts, what goes on is collected, exactly as byte by byte. It leaves
// alone what only the byte path can take.
TEST(EscapeDecoder, FastPathTakesSequencesAsFarAsTheTextReaches)
{
    struct Case {
        std::string Open;       // fed byte by byte first
        std::string Text;
        // How many bytes of Text the call uses up, also when it rejects the sequence. With 0 the
        // call has done nothing, and the text is left to the byte path.
        std::size_t Taken;
        std::string HandedOn;
        std::string Collected;  // held open afterwards
        std::vector<std::string> Calls = {};
    };
    // ESC, the bracket and a final byte take the other three places, so these zeros with an "m"
    // fill the bound exactly, and one more digit would reach it unfinished.
    const std::string zeros = Repeat('0', MaxEscapeSequenceLength - 3);
    // In the second row ESC, the bracket, "1;", eleven nines and the m make 16 bytes: all are
    // taken, although the sequence is rejected, and the x is left. A 1 with 60 zeros after it fits
    // the bound but is too large a number, so it is handed on raw. With one zero fewer held open,
    // "0m" still fits, but "00m" would reach the bound before its final byte, so nothing is taken.
    const Case cases[] = {
        {"", "\033[5;9Hab", 6, "", "", {"CursorPosition(9, 5)"}},
        {"", "\033[1;99999999999mx", 16, "\033[1;99999999999m", "", {"SetBold()"}},
        {"", "\033[?25h", 3, "\033[?", ""},
        {"", "\0337", 2, "", "", {"SaveCursor()"}},
        {"", "\033\033", 2, "\033\033", ""},
        {"", "\033[" + zeros + "m", MaxEscapeSequenceLength, "", "", {"ResetRendition()"}},
        {"", "\033[1" + zeros.substr(1) + "m", MaxEscapeSequenceLength, "\033[1" + zeros.substr(1) + "m", ""},
        {"", "\033[12", 4, "", "\033[12"},
        {"", "\033[", 2, "", "\033["},
        {"", "\033", 1, "", "\033"},
        {"", "\033[" + zeros, MaxEscapeSequenceLength - 1, "", "\033[" + zeros},
        {"", "\033[" + zeros + "1", 0, "", ""},   // the byte path rejects at the bound
        {"", "x\033[H", 0, "", ""},               // not at the start
        {"\033[1", "2;5Hab", 4, "", "", {"CursorPosition(5, 12)"}},
        {"\033[", "H", 1, "", "", {"CursorPosition(1, 1)"}},
        {"\033[", "?25h", 1, "\033[?", ""},
        {"\033[12", "\033[H", 1, "\033[12\033", ""},
        {"\033[1", "23", 2, "", "\033[123"},
        {"\033[" + zeros.substr(1), "0m", 2, "", "", {"ResetRendition()"}},
        {"\033[" + zeros.substr(1), "0", 1, "", "\033[" + zeros},
        {"\033[" + zeros.substr(1), "00m", 0, "", "\033[" + zeros.substr(1)},
        {"\033[" + zeros, "m", 1, "", "", {"ResetRendition()"}},
        {"\033", "[5H", 0, "", "\033"},          // only once past the "["
    };
    for (const Case& c : cases) {
        RecordingEscapeHarness h;
        h.Feed(c.Open);
        // A mark that shows whether the call wrote to the string: it must still be there when
        // nothing was taken.
        std::string out = "untouched";
        EXPECT_EQ(h.Decoder.EscFilterSequence(c.Text, out), c.Taken) << c.Open << c.Text;
        EXPECT_EQ(out, c.Taken != 0 ? c.HandedOn : "untouched") << c.Open << c.Text;
        EXPECT_EQ(h.Decoder.EscBuffer, c.Collected) << c.Open << c.Text;
        EXPECT_EQ(h.Decoder.EscActive, !c.Collected.empty()) << c.Open << c.Text;
        // In these rows text is handed on only by a rejection, so it goes with exactly one entry.
        EXPECT_EQ(h.Errors.Entries().size(), c.HandedOn.empty() ? 0u : 1u) << c.Open << c.Text;
        EXPECT_EQ(h.Screen.Calls, c.Calls) << c.Open << c.Text;
    }
}

} // namespace
