/*
 * Tests the line monitor, a separate window that lists received and sent bytes with their times,
 * together with the menu buttons for hex sending and log times. Bytes come from a device at the
 * far end of the line, go through the terminal's timer ticks, and are read back as the rows the
 * monitor has in view. The platform clock moves when a test advances it, so times in rows can be
 * compared exactly. Dialog answers are set in advance on the harness, and message boxes are
 * collected after the posted calls have run.
 */
#include "FormHarness.h"
#include "support/TempDirectory.h"
#include "ui/FindBar.h"
#include "ui/LineMonitorWindow.h"
#include "ui/MonitorView.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>


namespace {

// The window connected, with the monitor opened by its key after "before" came.
struct MonitoredForm : FormHarness {
    MonitoredForm()
    {
        Connect();
        Device.SendSome("before\r\n");
        // The first line has to be taken in before the monitor opens, or it would turn up among
        // the monitor's rows.
        TickUntil([&] { return Row(1) == "before"; });
        // Puts the clock at 1.500 seconds, the time that the first monitored rows then carry.
        Platform.Advance(1500);
        QTest::keyClick(&Form, Qt::Key_M, Qt::AltModifier);
    }

    LineMonitorWindow& Monitor() { return *Form.Monitor(); }
    std::vector<std::string> Rows()
    {
        // Refreshes first, so that the rows hold what has just arrived and do not depend on when
        // the window next redraws itself.
        Monitor().RefreshNow();
        return Monitor().View->RowsInView();
    }
};

TEST(MonitorForm, AltMOpensAWindowShowingBothWaysSinceItOpenedAndClosingItEndsTheWatch)
{
    MonitoredForm h;
    ASSERT_NE(h.Form.Monitor(), nullptr);
    EXPECT_TRUE(h.Monitor().isVisible());
    EXPECT_TRUE(h.Monitor().isWindow());
    h.Device.SendSome("hello\r\n");
    ASSERT_TRUE(h.TickUntil([&] { return h.Row(2) == "hello"; }));
    h.Platform.Advance(250);
    QTest::keyClick(&h.Form, Qt::Key_K);
    EXPECT_EQ(h.Sent(), "k");
    // The 250 ms advance separates the times, 1.500 and then 1.750. Line ends appear as escapes
    // within the row.
    EXPECT_EQ(h.Rows(), (std::vector<std::string>{"      1.500 RX  hello\\r\\n", "      1.750 TX  k"}));

    QTest::keyClick(h.Monitor().View, Qt::Key_Escape);
    EXPECT_FALSE(h.Monitor().isVisible());
    // Closing the window must also detach it from the line, and its rows are dropped with it.
    EXPECT_FALSE(h.Terminal().LineWatchers().Watched());
    EXPECT_TRUE(h.Rows().empty());
    // Opened again, from the menu, it begins afresh.
    h.Form.SpeedButton9Click();
    EXPECT_TRUE(h.Monitor().isVisible());
    EXPECT_TRUE(h.Rows().empty());
    // The window's close ends it too.
    h.Form.FormClose();
    EXPECT_FALSE(h.Monitor().isVisible());
}

TEST(MonitorForm, HexAndTheWallClockSearchCopyAndSaveWorkOnWhatIsShown)
{
    MonitoredForm h;
    h.Device.SendSome("login: \r\n");
    ASSERT_TRUE(h.TickUntil([&] { return h.Row(2) == "login:"; }));
    // The offset changes between the two chunks. The first keeps 13:03 and the second reads 14:03,
    // so the offset is the one in force when the bytes passed, not when the rows are drawn.
    h.Platform.WallStart.OffsetMinutes = 60;
    h.Form.Terminal().KeyPress('r');
    h.Monitor().HexButton->click();
    h.Monitor().WallClockButton->click();
    // The hex shows the space (20) after the colon, which the screen row compared above leaves
    // out. In the text column CR and LF become dots.
    EXPECT_EQ(h.Rows(), (std::vector<std::string>{
                            "2027-01-04T13:03:23.500 RX  6c 6f 67 69 6e 3a 20 0d 0a                       login: ..",
                            "2027-01-04T14:03:23.500 TX  72                                               r"}));
    QLineEdit* find = h.Monitor().Finder->Edit;
    find->setText(QStringLiteral("3a 20"));
    QTest::keyClick(find, Qt::Key_Return);
    EXPECT_EQ(h.Monitor().View->SelectedText(), QStringLiteral("3a 20"));
    EXPECT_EQ(h.Monitor().Finder->Note->text(), QString());
    find->setText(QStringLiteral("3a2"));
    QTest::keyClick(find, Qt::Key_Return);
    // "3a" is a whole byte at positions 1 and 2, so the lone "2" at position 3 is the one
    // reported.
    EXPECT_EQ(h.Monitor().Finder->Note->text(), QStringLiteral("position 3: a hex byte needs two digits"));
    h.Monitor().HexButton->click();
    // With hex off, the search text is read with escapes, so this stands for the bytes 6e 3a 20
    // 0d. The selection and the copy keep the escaped form, not a real carriage return.
    find->setText(QStringLiteral("n: \\r"));
    QTest::keyClick(find, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(h.Monitor().View->SelectedText(), QStringLiteral("n: \\r"));
    h.Monitor().CopyButton->click();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("n: \\r"));
    find->setText(QStringLiteral("nowhere"));
    QTest::keyClick(find, Qt::Key_Return);
    EXPECT_EQ(h.Monitor().Finder->Note->text(), QStringLiteral("not found"));

    TempDirectory dir;
    h.Dialogs.MonitorFile = dir.File("rows.txt").string();
    h.Monitor().SaveButton->click();
    // The file follows the display as it is set now: wall clock on, hex off, one row per line.
    EXPECT_EQ(ReadWholeFile(*h.Dialogs.MonitorFile), "2027-01-04T13:03:23.500 RX  login: \\r\\n\n"
                                                     "2027-01-04T14:03:23.500 TX  r\n");
    EXPECT_EQ(h.Monitor().Finder->Note->text(), QStringLiteral("saved to %1").arg(QString::fromStdString(*h.Dialogs.MonitorFile)));
    // A directory cannot be opened as a file, which forces the save to fail. The error is posted,
    // so it appears once the posted calls are run.
    h.Dialogs.MonitorFile = dir.Path().string();
    h.Monitor().SaveButton->click();
    h.RunPosted();
    ASSERT_EQ(h.Platform.Messages.size(), 1u);
    EXPECT_EQ(h.Platform.Messages.front(), "The monitor's rows cannot be saved: " + dir.Path().string() + "\rIs a directory");
}

TEST(MonitorForm, AFloodKeepsTheNewestMegabyteAndOnlyTheRowsInViewAreFormatted)
{
    MonitoredForm h;
    std::string lines;
    // Builds at least 3 MiB, well over the megabyte kept, so that old chunks have to be dropped.
    for (int i = 0; lines.size() < (3u << 20); ++i)
        lines += "line " + std::to_string(i) + " of the flood\r\n";
    std::size_t sent = 0;
    while (sent < lines.size()) {
        // SendSome may take just part of the text and returns how much it took. The terminal is
        // ticked in between to drain the line, otherwise the sender could make no more progress.
        sent += h.Device.SendSome(std::string_view(lines).substr(sent));
        h.Device.WaitUntilTerminalCanRead(std::chrono::milliseconds(100));
        h.Form.Timer3Timer();
    }
    // The search starts before the final line end and runs backwards, giving the last line with
    // its two end characters, which are cut off for the comparison with the screen.
    const std::string last = lines.substr(lines.rfind("line ", lines.size() - 3));
    ASSERT_TRUE(h.TickUntil([&] { return h.Row(23) == last.substr(0, last.size() - 2); }));
    const std::vector<std::string> rows = h.Rows();
    ASSERT_FALSE(rows.empty());
    const MonitorView& view = *h.Monitor().View;
    // The whole rows that fit the viewport, plus one for a row cut off at the bottom.
    EXPECT_LE(rows.size(), static_cast<std::size_t>(view.viewport()->height() / view.fontMetrics().height()) + 1);
    const std::string end = "of the flood\\r\\n";
    EXPECT_EQ(rows.back().substr(rows.back().size() - end.size()), end);
    EXPECT_TRUE(h.Monitor().View->ShowsTheEnd());
    EXPECT_NE(h.Monitor().Counts->text().indexOf(QStringLiteral("dropped")), -1);
    QTest::keyClick(h.Monitor().View, Qt::Key_Home);
    // At the very top, a notice stands in for what was dropped.
    EXPECT_EQ(h.Monitor().View->RowsInView().front(), DroppedNotice);
    EXPECT_FALSE(h.Monitor().View->ShowsTheEnd());
    // Scrolled back, the view stays on its rows while more comes and older chunks go.
    QScrollBar* bar = h.Monitor().View->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    const std::vector<std::string> back = h.Rows();
    std::string more;
    for (int i = 0; i < 20; ++i)
        more += "more " + std::to_string(i) + "\r\n";
    ASSERT_EQ(h.Device.SendSome(more), more.size());
    ASSERT_TRUE(h.TickUntil([&] { return h.Row(23) == "more 19"; }));
    EXPECT_EQ(h.Rows(), back);
    EXPECT_FALSE(h.Monitor().View->ShowsTheEnd());
    // At the top it stays at the top, on the notice.
    QTest::keyClick(h.Monitor().View, Qt::Key_Home);
    ASSERT_EQ(h.Device.SendSome(more), more.size());
    ASSERT_TRUE(h.TickUntil([&] { return h.Row(22) == "more 18"; }));
    EXPECT_EQ(h.Rows().front(), DroppedNotice);
    QTest::keyClick(h.Monitor().View, Qt::Key_End);
    EXPECT_TRUE(h.Monitor().View->ShowsTheEnd());
}

TEST(MonitorForm, TheMenuOpensTheMonitorSendsHexAndStampsTheLog)
{
    FormHarness h;
    EXPECT_NE(h.Form.Panel1->SpeedButton9->toolTip().indexOf(QStringLiteral("Alt+M")), -1);
    EXPECT_NE(h.Form.Panel1->SpeedButton10->toolTip().indexOf(QStringLiteral("Alt+X")), -1);
    EXPECT_NE(h.Form.Panel1->SpeedButton11->toolTip().indexOf(QStringLiteral("--log-time")), -1);
    EXPECT_TRUE(h.Form.Panel1->geometry().bottom() < h.Form.height());

    // Not connected: nothing goes, and the user is told.
    h.Dialogs.HexSends = {"41"};
    h.Form.SpeedButton10Click();
    h.RunPosted();
    EXPECT_EQ(h.Platform.Messages, std::vector<std::string>{"Nothing was sent: the line is not open."});
    h.Connect();
    // Hex, bare escaped text and quoted text can be mixed: 41 gives "A", the escape gives 1b
    // followed by "[2J", and the quotes give "ok" and a carriage return. The second answer,
    // nullopt, is the cancelled prompt opened by Alt+X.
    h.Dialogs.HexSends = {"41 \\x1b[2J \"ok\\r\"", std::nullopt};
    h.Form.SpeedButton10Click();
    QTest::keyClick(&h.Form, Qt::Key_X, Qt::AltModifier);   // cancelled
    EXPECT_EQ(h.Sent(), "A\x1b[2Jok\r");
    h.RunPosted();
    // Still the one message from the attempt without a connection; neither the send nor the cancel
    // adds another.
    EXPECT_EQ(h.Platform.Messages.size(), 1u);

    // The caption names what the next click will do, not the present state: it reads TIME while
    // log times are off.
    EXPECT_EQ(h.Form.Panel1->SpeedButton11->text(), QStringLiteral("TIME\nin the log"));
    h.Form.SpeedButton11Click();
    EXPECT_TRUE(h.Terminal().State().LogTime);
    EXPECT_EQ(h.Form.Panel1->SpeedButton11->text(), QStringLiteral("NO TIME\nin the log"));
    h.Form.SpeedButton11Click();
    EXPECT_FALSE(h.Terminal().State().LogTime);
}

} // namespace
