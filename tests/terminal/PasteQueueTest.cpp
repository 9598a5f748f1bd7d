/*
 * Checks the path of pasted text: NormalisePasteText reduces it to printable bytes and CR line
 * ends, and PasteQueue hands it out a line at a time. JoinFileLines prepares a file's text with CR
 * LF ends before that. The queue is driven by NextLine and then LineSent, and goes idle after the
 * last line.
 */
#include "terminal/PasteQueue.h"

#include <gtest/gtest.h>

namespace {

struct NormaliseCase {
    const char* Name;
    std::string Input;
    std::string Expected;
    friend void PrintTo(const NormaliseCase& c, std::ostream* os) { *os << c.Name; }
};

class Normalise : public ::testing::TestWithParam<NormaliseCase> {};

TEST_P(Normalise, MakesCrTheOnlyLineEnd)
{
    EXPECT_EQ(NormalisePasteText(GetParam().Input), GetParam().Expected);
}

// An LF is dropped after a CR LF or CR, and otherwise becomes a CR. So "\r\n\n" shrinks to one CR,
// while "\n\r\n" gives two. In "\r\t\n" the tab parts the CR from the LF, so both count. The
// explicit length of 5 keeps the zero byte inside the string.
INSTANTIATE_TEST_SUITE_P(Cases, Normalise, ::testing::Values(
    NormaliseCase{"CrLf", "x\r\ny", "x\ry"},
    NormaliseCase{"Lf", "x\ny", "x\ry"},
    NormaliseCase{"CrLfLf", "x\r\n\ny", "x\ry"},
    NormaliseCase{"LfCrLf", "x\n\r\ny", "x\r\ry"},
    NormaliseCase{"CrCrLf", "x\r\r\ny", "x\r\ry"},
    NormaliseCase{"TabRemoved", "x\ty", "xy"},
    NormaliseCase{"ControlCharsOnly", std::string("\x01\t\x1b\x00\x0c", 5), ""},
    NormaliseCase{"CrSurvivesBetweenControls", "\r\t\n", "\r\r"},
    NormaliseCase{"DelAndHighBytesRemain", "\x7f\x80\xff", "\x7f\x80\xff"},
    NormaliseCase{"NoFinalLineEnd", "abc", "abc"}),
    [](const ::testing::TestParamInfo<NormaliseCase>& info) { return std::string(info.param.Name); });

TEST(JoinFileLines, EveryLineEndsInCrLf)
{
    // A lone LF and a lone CR each end a line, so "\n\r" leaves an empty line between x and y.
    EXPECT_EQ(JoinFileLines("x\n\ry"), "x\r\n\r\ny\r\n");
    EXPECT_EQ(JoinFileLines("a\r\nb\r\n"), "a\r\nb\r\n");
    EXPECT_EQ(JoinFileLines("a\n\nb"), "a\r\n\r\nb\r\n");
    // The text after a zero byte is lost.
    EXPECT_EQ(JoinFileLines(std::string("ab\0cd", 5)), "ab\r\n");
    EXPECT_EQ(JoinFileLines(""), "");
    EXPECT_EQ(NormalisePasteText(JoinFileLines("x\n\ry")), "x\r\ry\r");
}

// What the pump does with each line: it leaves, then the queue moves on.
void MoveNextLine(PasteQueue& queue, std::string& out)
{
    out += queue.NextLine();
    queue.LineSent();
}

TEST(PasteQueue, MovesOneLinePerCallAndEnds)
{
    PasteQueue queue;
    queue.QueuePasteText("one\r\ntwo");
    EXPECT_TRUE(queue.Active());
    // "one\r" is 4 characters and "two" is 3, counted after the LF is gone.
    EXPECT_EQ(queue.PasteSize, 7);
    std::string out;
    MoveNextLine(queue, out);
    EXPECT_EQ(out, "one\r");
    // The position counts from 1, so it is 5 once 4 characters have left.
    EXPECT_EQ(queue.PastePos, 5);
    MoveNextLine(queue, out);
    EXPECT_EQ(out, "one\rtwo");
    EXPECT_FALSE(queue.Active());
    EXPECT_EQ(queue.PasteSize, 0);
    EXPECT_TRUE(queue.PasteText.empty());
    // A further call on an ended queue must add nothing.
    MoveNextLine(queue, out);
    EXPECT_EQ(out, "one\rtwo");
}

TEST(PasteQueue, EmptyResultQueuesNothingAndCancelEnds)
{
    PasteQueue queue;
    // Both characters are removed as controls, which leaves nothing to queue.
    queue.QueuePasteText("\t\x01");
    EXPECT_FALSE(queue.Active());
    queue.QueuePasteText("a\rb\r");
    queue.Cancel();
    EXPECT_FALSE(queue.Active());
    EXPECT_EQ(queue.PasteSize, 0);
}

TEST(PasteQueue, LargeTextNormalisesInOnePass)
{
    // A quadratic search-from-the-start would take minutes here.
    std::string text;
    for (int i = 0; i < 200000; ++i)
        text += "line\r\n\n";
    PasteQueue queue;
    queue.QueuePasteText(text);
    // Each "line\r\n\n" becomes "line\r", 5 characters and one line to send.
    EXPECT_EQ(queue.PasteSize, 200000 * 5);
    std::string out;
    int lines = 0;
    while (queue.Active()) {
        MoveNextLine(queue, out);
        ++lines;
    }
    EXPECT_EQ(lines, 200000);
}

} // namespace
