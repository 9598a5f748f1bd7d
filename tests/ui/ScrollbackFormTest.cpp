/*
 * Checks looking back through rows that have scrolled off the screen, in the main window and in
 * the text window with its find bar. Input goes in as wheel and key events, and the results are
 * read from the view's offset, the status labels, pixels of the screen and the bytes the device
 * receives. The offset counts rows back from the live screen, 0 being the screen itself. The
 * form's timer handlers are called by hand before the status labels and the cursor are checked,
 * since those follow on a tick.
 */
#include "FormHarness.h"
#include "ui/CursorBlock.h"
#include "ui/FindBar.h"
#include "ui/ScreenView.h"
#include "ui/TextWindowView.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// Over the screen, and over the status labels above it.
const QPoint OverTheScreen(300, 200);
const QPoint OverTheStatusLine(300, 5);

// Units are Qt's eighths of a degree, 120 to a notch, and positive turns go back into the history.
// A plain notch moves three rows. sendEvent delivers at once, so the effect can be checked on the
// next line.
void TurnWheel(QWidget& widget, QPoint at, int units, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWheelEvent wheel(at, widget.mapToGlobal(at), QPoint(), QPoint(0, units), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &wheel);
}

// Coordinates are pixels of Image1, with rows 12 high: y = 36 is the top of the fourth row.
QRgb ScreenPixel(TForm1& form, int x, int y)
{
    form.Image1->repaint();
    return form.Image1->grab().toImage().pixel(x, y);
}

// Six rows in the history, the first three a red cell at their start; a green
// line over the top of the screen on the graphics layer; x at the start of
// every row on the screen.
struct HistoryForm : FormHarness {
    HistoryForm()
    {
        Connect();
        // The drawing passes through y = 0 from x = 0 to 100, so the pixel at (50, 0) tells
        // whether the graphics layer is shown.
        std::string bytes = "\x10INK 0 255 0 1\r\x10LINE 0 0 100 0\r\n";
        // Thirty lines on 24 rows push six into the history. The last has no line break, so the
        // cursor stays on the bottom row and each later line feed scrolls exactly one row.
        for (int line = 1; line <= 30; ++line)
            bytes += std::string(line <= 3 ? "\x1b[41m \x1b[0m" : "x") + (line < 30 ? "\r\n" : "");
        Terminal().Feed(bytes);
        Form.Timer2Timer();
    }
};

TEST(ScrollbackForm, TheWheelShowsTheHistoryWithoutDrawingOrCursorAndAKeyReturns)
{
    HistoryForm h;
    ASSERT_EQ(h.Terminal().Parts().Screen.History().Size(), 6u);
    EXPECT_EQ(ScreenPixel(h.Form, 50, 0), qRgb(0, 255, 0));

    // Two notches of three rows reach offset 6, the oldest row there is.
    TurnWheel(h.Form, OverTheScreen, 2 * 120);
    EXPECT_EQ(h.Terminal().Parts().View.Offset(), 6);
    h.Form.Timer2Timer();
    h.Form.Timer1Timer();
    EXPECT_TRUE(h.Form.Status->Shows(StatusLabels::HistoryLabel));
    EXPECT_EQ(h.Form.Status->Text(StatusLabels::HistoryLabel), QStringLiteral("-6"));
    EXPECT_FALSE(h.Form.Status->Shows(StatusLabels::Label2));
    EXPECT_FALSE(h.Form.Status->Shows(StatusLabels::Label3));
    EXPECT_FALSE(h.Form.Cursor->Shows());
    EXPECT_EQ(ScreenPixel(h.Form, 50, 0), qRgb(0, 0, 0));        // no drawing
    EXPECT_EQ(ScreenPixel(h.Form, 0, 0), qRgb(128, 0, 0));       // the oldest history row at the top
    EXPECT_EQ(ScreenPixel(h.Form, 0, 3 * 12), qRgb(0, 0, 0));

    // Received text goes to the screen; the view stays on the same rows.
    h.Terminal().Feed("\r\nmore");
    // One more row went into the history, so the offset grows from 6 to 7 to keep the same red row
    // at the top.
    h.Form.Timer2Timer();
    EXPECT_EQ(h.Form.Status->Text(StatusLabels::HistoryLabel), QStringLiteral("-7"));
    EXPECT_EQ(ScreenPixel(h.Form, 0, 0), qRgb(128, 0, 0));
    EXPECT_EQ(h.Row(24), "more");

    QTest::keyClick(&h.Form, Qt::Key_A);
    EXPECT_FALSE(h.Terminal().Parts().View.InHistory());
    EXPECT_EQ(h.Device.Receive(std::chrono::seconds(5)), "a");   // sent at once
    h.Form.Timer2Timer();
    h.Form.Timer1Timer();
    EXPECT_FALSE(h.Form.Status->Shows(StatusLabels::HistoryLabel));
    EXPECT_TRUE(h.Form.Status->Shows(StatusLabels::Label2));
    EXPECT_TRUE(h.Form.Status->Shows(StatusLabels::Label3));
    EXPECT_TRUE(h.Form.Cursor->Shows());
    EXPECT_EQ(ScreenPixel(h.Form, 50, 0), qRgb(0, 255, 0));
}

TEST(ScrollbackForm, ShiftTurnsAPageAndTheWheelBackDownReturns)
{
    HistoryForm h;
    // Thirty line feeds from the bottom row add 30 rows to the six, making 36, enough for a whole
    // page of 24.
    h.Terminal().Feed(std::string(30, '\n'));
    TurnWheel(h.Form, OverTheScreen, 120, Qt::ShiftModifier);
    EXPECT_EQ(h.Terminal().Parts().View.Offset(), 24);
    // Eight notches of three rows take back the 24 rows of the page.
    TurnWheel(h.Form, OverTheScreen, -8 * 120);
    EXPECT_EQ(h.Terminal().Parts().View.Offset(), 0);
    // The line is still at the top after 30 scrolled rows: the drawing does not scroll with the
    // text.
    EXPECT_EQ(ScreenPixel(h.Form, 50, 0), qRgb(0, 255, 0));
}

TEST(ScrollbackForm, ShiftWithThePageKeysScrollsAndSendsNothing)
{
    HistoryForm h;
    h.Terminal().Feed(std::string(30, '\n'));
    QTest::keyClick(&h.Form, Qt::Key_PageUp, Qt::ShiftModifier);
    EXPECT_EQ(h.Terminal().Parts().View.Offset(), 24);
    // Home goes to the oldest of the 36 rows; the page down after it leaves 36 - 24 = 12.
    QTest::keyClick(&h.Form, Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(h.Terminal().Parts().View.Offset(), 36);
    QTest::keyClick(&h.Form, Qt::Key_PageDown, Qt::ShiftModifier);
    EXPECT_EQ(h.Terminal().Parts().View.Offset(), 12);
    QTest::keyClick(&h.Form, Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(h.Terminal().Parts().View.Offset(), 0);
    QTest::keyClick(&h.Form, Qt::Key_PageUp);
    EXPECT_EQ(h.Device.Receive(std::chrono::seconds(5)), "\x1b[5~");   // only what Shift did not take
}

TEST(ScrollbackForm, TheWheelElsewhereMovesNothing)
{
    HistoryForm h;
    // The history holds six rows, so a turn that was taken would show as an offset other than 0.
    TurnWheel(h.Form, OverTheStatusLine, 120);
    EXPECT_EQ(h.Terminal().Parts().View.Offset(), 0);
    h.Form.SpeedButton3Click();
    TurnWheel(h.Form, OverTheScreen, 120);   // one the text window did not take
    EXPECT_EQ(h.Terminal().Parts().View.Offset(), 0);
}

TEST(ScrollbackForm, TheTextWindowHoldsTheHistoryAndOpensOnTheScreenRows)
{
    HistoryForm h;
    h.Form.SpeedButton3Click();
    const std::vector<std::u32string>& lines = h.Form.Memo1->Lines();
    // Six history rows come first, then the 24 of the screen, each padded with blanks to 80
    // columns. Index 6 is thus the top screen row, where the window opens.
    ASSERT_EQ(lines.size(), 6u + 24u);
    EXPECT_EQ(lines[0], std::u32string(80, U' '));   // a red blank
    EXPECT_EQ(lines[6], U"x" + std::u32string(79, U' '));
    EXPECT_EQ(h.Form.Memo1->FirstVisibleLine(), 6);
    EXPECT_EQ(h.Form.Memo1->VisibleRows(), 24);
    EXPECT_EQ(h.Form.Memo1->VisibleColumns(), 80);
    TurnWheel(*h.Form.Memo1->viewport(), QPoint(100, 100), 120);   // up into the history
    EXPECT_EQ(h.Form.Memo1->FirstVisibleLine(), 3);
    // Three lines are left above, less than a page, so the view stops at the first line.
    QTest::keyClick(h.Form.Memo1, Qt::Key_PageUp);
    EXPECT_EQ(h.Form.Memo1->FirstVisibleLine(), 0);
}

TEST(ScrollbackForm, WithoutHistoryTheTextWindowIsTheScreenAlone)
{
    FormHarness h;
    h.Terminal().Feed("one\r\ntwo");
    h.Form.SpeedButton3Click();
    // Nothing has scrolled off, and the blank rows below the two lines count too.
    EXPECT_EQ(h.Form.Memo1->Lines().size(), 24u);
    EXPECT_EQ(h.Form.Memo1->FirstVisibleLine(), 0);
}

// Marks on lines 10, 20, 30 and 40; the text window opens on lines 18 to 41.
TEST(TextWindowFind, CtrlFFindsFromTheLinesInViewRoundTheEndAndEscClosesOnlyTheBar)
{
    FormHarness h;
    h.Connect();
    std::string bytes;
    for (int line = 1; line <= 40; ++line)
        bytes += "line " + std::to_string(line) + (line % 10 == 0 ? " mark" : "") + "\r\n";
    h.Terminal().Feed(bytes);
    h.Form.SpeedButton3Click();
    TextWindowView* memo = h.Form.Memo1;
    ASSERT_EQ(memo->FirstVisibleLine(), 17);
    // Keys of the window's own need it active.
    h.Form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&h.Form));
    QTest::keyClick(memo, Qt::Key_F, Qt::ControlModifier);
    FindBar* bar = memo->Finder;
    ASSERT_TRUE(bar->isVisible());
    // The bar's height is rounded up to whole rows: with cells 12 high, a bar of 25 pixels would
    // take three.
    EXPECT_EQ(memo->VisibleRows(), 24 - (bar->height() + CellHeight - 1) / CellHeight);   // the lines make room
    QTest::keyClicks(bar->Edit, "mark");
    const struct {
        Qt::KeyboardModifiers Modifiers;
        const char* Note;
        int Line;   // of the match, from 1
    } searches[] = {
        {Qt::NoModifier, "", 20},
        {Qt::NoModifier, "", 30},
        {Qt::NoModifier, "", 40},
        {Qt::NoModifier, "found from the start", 10},
        {Qt::ShiftModifier, "found from the end", 40},
        {Qt::ShiftModifier, "", 30},
    };
    for (const auto& search : searches) {
        QTest::keyClick(bar->Edit, Qt::Key_Return, search.Modifiers);
        EXPECT_EQ(memo->SelectedText(), QStringLiteral("mark")) << search.Line;
        EXPECT_EQ(bar->Note->text(), QString::fromLatin1(search.Note)) << search.Line;
        const int line = search.Line - 1;
        EXPECT_TRUE(line >= memo->FirstVisibleLine() && line < memo->FirstVisibleLine() + memo->VisibleRows()) << search.Line;
    }
    EXPECT_TRUE(memo->isVisible());   // Enter in the bar only finds
    QTest::keyClick(memo, Qt::Key_F3);
    EXPECT_EQ(bar->Note->text(), QString());
    bar->Edit->setText(QStringLiteral("nowhere"));
    QTest::keyClick(bar->Edit, Qt::Key_Return);
    EXPECT_EQ(bar->Note->text(), QStringLiteral("not found"));

    // Esc in the bar closes the bar and gives its rows back to the text; the next Esc, in the
    // text, closes the window.
    QTest::keyClick(bar->Edit, Qt::Key_Escape);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(memo->isVisible());
    EXPECT_EQ(memo->VisibleRows(), 24);
    QTest::keyClick(memo, Qt::Key_Escape);
    EXPECT_FALSE(memo->isVisible());

    // With the text window closed, Ctrl+F and F3 are the device's.
    h.Sent();
    QTest::sendKeyEvent(QTest::Click, &h.Form, Qt::Key_F, QString(QChar(6)), Qt::ControlModifier);   // as X11 types it
    QTest::keyClick(&h.Form, Qt::Key_F3);
    EXPECT_EQ(h.Sent(), "\x06\x1b[13~");
    EXPECT_FALSE(bar->isVisible());
}

} // namespace
