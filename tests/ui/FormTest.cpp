/*
 * Drives the whole window as a user, a device and a clock would, and checks what it then shows,
 * sends and writes to disk. A FormHarness normally holds the timers, so a test moves the fake
 * clock and then calls Timer1Timer for the blink, Timer2Timer for the status row or Timer3Timer
 * for the pump; a label read before its tick still has its old text. The Rest tests leave the
 * timers running, to see when they start and stop. Device bytes pass through a pseudo-terminal and
 * need a tick or the event loop to arrive, while Feed puts bytes on the screen at once.
 */
#include "support/AllocationCount.h"
#include "FormHarness.h"
#include "support/ScopedEnvironmentVariable.h"
#include "support/TempDirectory.h"
#include "ui/CloseOnSignals.h"
#include "ui/CursorBlock.h"
#include "ui/ScreenView.h"
#include "ui/TextWindowView.h"

#include <QClipboard>
#include <QHelpEvent>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include <gtest/gtest.h>

#include <csignal>

namespace {

TEST(Form, TheStatusRowTheScreenAndTheMenuKeepApart)
{
    FormHarness h;
    EXPECT_EQ(h.Form.windowTitle(), QStringLiteral("Quillmoor  (build: 17-August-2017)"));
    const QRect row = h.Form.Status->geometry();
    const QRect screen = h.Form.Image1->geometry();
    EXPECT_EQ(screen.size(), QSize(640, 288));
    EXPECT_EQ(row.bottom() + 1, screen.top());      // the screen starts right below the status row
    // The two rectangles together must equal the window's own, 640 by 16 + 288 = 304, so a gap or
    // an extra widget's strip fails here.
    EXPECT_EQ(h.Form.rect(), row.united(screen));   // and nothing else takes room
    // Every label that may show beside the others has a place of its own in the row.
    std::vector<QRect> taken;
    const StatusLabels& labels = *h.Form.Status;
    // Walks the enumerators by number, which needs Label1 to Label10 to stay consecutive.
    // Comparing a place with those already taken covers each pair once.
    for (int label = StatusLabels::Label1; label <= StatusLabels::Label10; ++label) {
        // Place answers in the status row's own coordinates; the translation brings it into the
        // window's, where row is measured.
        const QRect place = labels.Place(static_cast<StatusLabels::Label>(label)).translated(row.topLeft());
        const std::string text = labels.Text(static_cast<StatusLabels::Label>(label)).toStdString();
        EXPECT_TRUE(row.contains(place)) << text;
        for (const QRect& other : taken)
            EXPECT_FALSE(other.intersects(place)) << text;
        taken.push_back(place);
    }
    h.Form.FormMouseDown(Qt::RightButton);
    EXPECT_TRUE(screen.contains(h.Form.Panel1->geometry()));   // the menu covers no status label
}

TEST(Form, PumpTickShowsTheDeviceTextAndDrawing)
{
    FormHarness h;
    h.Connect();
    h.Device.SendSome("hello\x10INK 0 255 0 1\r\x10LINE 0 0 100 0\r\n");
    // The bytes may come in several reads, so the wait asks for the text and for the middle of the
    // line, which the last command draws. That row 1 is just "hello" also shows that neither
    // command was printed as text.
    EXPECT_TRUE(h.TickUntil([&] { return h.Row(1) == "hello" && h.Terminal().Parts().Overlay.Pixels().At(50, 0) != 0; }));
    EXPECT_EQ(h.Terminal().Parts().Overlay.Pixels().At(50, 0), OpaquePixel(0, 255, 0));
    h.Form.Image1->repaint();
    EXPECT_EQ(h.Form.Image1->grab().toImage().pixel(50, 0), qRgb(0, 255, 0));
    // A black point proves that the green came from the line: x = 200 is past its end at 100 and
    // past the five letters, which take 5 * 8 = 40 pixels.
    EXPECT_EQ(h.Form.Image1->grab().toImage().pixel(200, 5), qRgb(0, 0, 0));
}

TEST(Form, StatusLabelsAndCursorFollowTheSession)
{
    FormHarness h;
    h.Connect();
    h.Platform.Advance(1000);
    // The sequence puts the cursor on row 3, column 5, and the x moves it to column 6. The byte
    // arrives at 1000 ms on the fake clock, which the times below count from.
    h.Device.SendSome("\x1b[3;5Hx");
    ASSERT_TRUE(h.TickUntil([&] { return h.Terminal().Parts().Screen.CursorCol == 6; }));
    h.Platform.Advance(250);
    h.Form.Timer2Timer();
    // 120 is the code of x, the last byte received. At 1250 ms the byte is 250 ms old, hence
    // "250ms", while the connection made at 0 gives "01.2s": tenths are cut off, not rounded.
    EXPECT_EQ(h.Form.Status->Text(StatusLabels::Label1), QStringLiteral("120"));
    EXPECT_EQ(h.Form.Status->Text(StatusLabels::Label2), QStringLiteral("row=03"));
    EXPECT_EQ(h.Form.Status->Text(StatusLabels::Label3), QStringLiteral("col=06"));
    EXPECT_EQ(h.Form.Status->Text(StatusLabels::Label5), QStringLiteral("250ms"));
    EXPECT_EQ(h.Form.Status->Text(StatusLabels::Label6), QStringLiteral("01.2s"));
    EXPECT_TRUE(h.Form.Status->Shows(StatusLabels::Label5));
    EXPECT_TRUE(h.Form.Status->Shows(StatusLabels::Label7));
    EXPECT_FALSE(h.Form.Status->Shows(StatusLabels::Label8));
    EXPECT_FALSE(h.Form.Status->Shows(StatusLabels::Label9));
    // Columns and rows count from 1: column 6 starts after five cells of 8 pixels, and row 3 lies
    // two rows of 12 below the 16 pixels of the status row, which gives (40, 40).
    EXPECT_EQ(h.Form.Cursor->pos(), QPoint(8 * 5, 16 + 12 * 2));
    h.Terminal().Disconnect();
    h.Form.Timer2Timer();
    EXPECT_FALSE(h.Form.Status->Shows(StatusLabels::Label5));
    EXPECT_FALSE(h.Form.Status->Shows(StatusLabels::Label7));
}

TEST(Form, WhileConnectedTheCaptionAndTheRunningTooltipNameTheLine)
{
    const QString caption = QStringLiteral("Quillmoor  (build: 17-August-2017)");
    FormHarness h;
    h.Connect();
    // The caption and the tooltip follow the connection at the status tick, not at Connect or
    // Disconnect themselves, so both changes in this test are followed by a tick.
    h.Form.Timer2Timer();
    const QString line = QString::fromStdString(h.Device.SlavePath()) + QStringLiteral(" 115200 8N1");
    EXPECT_EQ(h.Form.windowTitle(), caption + QStringLiteral(" \u2014 ") + line);
    EXPECT_EQ(h.Form.Status->ToolTip(StatusLabels::Label7), line + QStringLiteral("\nno modem lines"));
    // The modem line keys change nothing on a pseudo-terminal, and the line stays.
    QTest::keyClick(&h.Form, Qt::Key_D, Qt::AltModifier);
    QTest::keyClick(&h.Form, Qt::Key_R, Qt::AltModifier);
    h.Form.Timer2Timer();
    EXPECT_TRUE(h.Terminal().Parts().Link.Connected());
    EXPECT_EQ(h.Form.Status->ToolTip(StatusLabels::Label7), line + QStringLiteral("\nno modem lines"));
    h.Terminal().Disconnect();
    h.Form.Timer2Timer();
    EXPECT_EQ(h.Form.windowTitle(), caption);
    EXPECT_EQ(h.Form.Status->ToolTip(StatusLabels::Label7), QString());
}

TEST(Form, WhatTheDeviceSendsIsShownAndAnsweredWithoutWaitingForATick)
{
    FormHarness h;   // no timer runs
    h.Connect();
    h.Device.SendSome("hello\x05");
    // Waiting here runs the event loop, so the bytes must be noticed by the port itself. The
    // harness holds the ticks, and none is called.
    EXPECT_TRUE(QTest::qWaitFor([&] { return h.Row(1) == "hello"; }, 5000));
    // The device's \x05 is an enquiry, and the window must acknowledge it with \x06 without a tick
    // as well.
    EXPECT_EQ(h.Device.Receive(std::chrono::seconds(5)), "\x06");
}

TEST(Form, AQuietConnectedWindowAllocatesNothingPerTick)
{
    if (!AllocationCount::Available)
        GTEST_SKIP() << "allocations are not counted in this build";
    FormHarness h;
    h.Connect();
    // After 61 seconds both times read ">1min" and have no new text to show. The two ticks that
    // follow make that last change before counting starts, as new label text may allocate.
    h.Platform.Advance(61000);
    h.Form.Timer3Timer();
    h.Form.Timer2Timer();
    ASSERT_EQ(h.Form.Status->Text(StatusLabels::Label5), QStringLiteral(">1min"));
    ASSERT_EQ(h.Form.Status->Text(StatusLabels::Label6), QStringLiteral(">1min"));
    std::size_t allocations = 0;
    {
        const AllocationCount::Scope count;
        for (int tick = 0; tick < 100; ++tick) {
            h.Platform.Advance(Pump::PumpIntervalMs);
            h.Form.Timer3Timer();
            h.Form.Timer2Timer();
        }
        // Read while the scope still counts, but checked after it, so that the assertion's own
        // allocations stay out of the number.
        allocations = count.Allocations();
    }
    EXPECT_EQ(allocations, 0u);
    // A dropped connection could make the ticks cheap as well, so the zero counts only if the port
    // is still open.
    EXPECT_TRUE(h.Terminal().Parts().Link.Connected());
}

// At rest means that the status and pump ticks are both off. The blink, Timer1, is left out
// because it goes on at rest.
bool Resting(TForm1& form) { return !form.Timer2->isActive() && !form.Timer3->isActive(); }

TEST(Rest, TheTicksGoOffOnlyWhenDueAndAKeyStartsThem)
{
    FormHarness h(false);
    h.Connect();
    EXPECT_TRUE(h.Form.Timer2->isActive());    // the start to show
    EXPECT_FALSE(h.Form.Timer3->isActive());   // nothing under way
    h.Platform.Advance(1234);
    h.Form.Timer2Timer();
    EXPECT_TRUE(h.Form.Timer2->isActive());
    // The timer is set for the moment the text next changes, not for a fixed period: 1300 - 1234 =
    // 66 ms.
    EXPECT_EQ(h.Form.Timer2->interval(), 66);   // 01.2s becomes 01.3s
    h.Platform.Advance(60999 - 1234);
    // At 60999 ms the text becomes ">1min", after which there is no later change to wait for, so
    // this tick leaves both timers off.
    h.Form.Timer2Timer();
    EXPECT_TRUE(Resting(h.Form));
    EXPECT_EQ(h.Form.Status->Text(StatusLabels::Label6), QStringLiteral(">1min"));
    EXPECT_TRUE(h.Form.Timer1->isActive());   // the cursor still blinks

    QTest::keyClick(&h.Form, Qt::Key_A);
    EXPECT_TRUE(h.Form.Timer2->isActive());
    EXPECT_FALSE(h.Form.Timer3->isActive());   // the key has gone at once
    EXPECT_EQ(h.Sent(), "a");
    h.Form.Timer2Timer();
    // The key restarts this time, and the fake clock has not moved since, so it reads zero instead
    // of ">1min".
    EXPECT_EQ(h.Form.Status->Text(StatusLabels::Label6), QStringLiteral("000ms"));
}

TEST(Rest, AWaitForALostPortTicksOnlyForItsChecks)
{
    FormHarness h(false);
    h.Terminal().EnableReconnect();
    // The suffix makes a path that no device has, so the connection fails and, with reconnecting
    // enabled, turns into a wait.
    ASSERT_EQ(h.Terminal().ConnectOrWait(h.Device.SlavePath() + "-gone:115200").What, Outcome::Kind::Waiting);
    h.Form.Timer3Timer();
    h.Form.Timer2Timer();
    EXPECT_FALSE(h.Form.Timer2->isActive());
    // While waiting, the pump tick has just the port to look for, so it runs at the slower pace of
    // those checks. With nothing connected the status row has no running time to show, and its
    // tick stays off.
    EXPECT_TRUE(h.Form.Timer3->isActive());
    EXPECT_EQ(h.Form.Timer3->interval(), static_cast<int>(ReconnectWatch::CheckIntervalMs));
}

// Connected, with its timers running, and left alone until it rests.
struct RestingWindow : FormHarness {
    RestingWindow() : FormHarness(false)
    {
        Connect();
        Platform.Advance(61000);
        // The tick has to come after the clock has moved: it shows ">1min", finds nothing more due
        // and switches the ticks off. A test built on this checks Resting first, as otherwise it
        // would prove nothing about waking.
        Form.Timer2Timer();
    }
};

TEST(Rest, BytesFromTheDeviceStartTheTicks)
{
    RestingWindow h;
    ASSERT_TRUE(Resting(h.Form));
    h.Device.SendSome("news");
    // No tick is called here: the arriving bytes must start the timers, whose tick then shows 115,
    // the code of s, the last byte of "news".
    EXPECT_TRUE(QTest::qWaitFor([&] { return h.Form.Status->Text(StatusLabels::Label1) == QStringLiteral("115"); }, 5000));
    EXPECT_EQ(h.Row(1), "news");
}

TEST(Rest, AnUnpluggedDeviceIsToldAtRestAsEver)
{
    RestingWindow h;
    ASSERT_TRUE(Resting(h.Form));
    h.Device.Unplug();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !h.Platform.Messages.empty(); }, 5000));
    EXPECT_FALSE(h.Terminal().Parts().Link.Connected());
    // Comparing the whole list also checks that the loss is told once, not again at a later read.
    // The 5 is the system's error number for the text beside it.
    EXPECT_EQ(h.Platform.Messages,
              std::vector<std::string>{"Serial I/O error: ReadFile failed\r(5)  Input/output error: " + h.Device.SlavePath()});
}

TEST(Form, BlinkTicksAlternateTheCursorAndTheRunningColour)
{
    FormHarness h;
    // The first tick is the "on" half of the blink and the second the "off" half. Cursor and label
    // change in the same tick: shown goes with red, hidden with green.
    h.Form.Timer1Timer();
    EXPECT_TRUE(h.Form.Cursor->Shows());
    EXPECT_EQ(h.Form.Status->Background(StatusLabels::Label7), QColor(255, 0, 0));
    h.Form.Timer1Timer();
    EXPECT_FALSE(h.Form.Cursor->Shows());
    EXPECT_EQ(h.Form.Status->Background(StatusLabels::Label7), QColor(0, 255, 0));
}

TEST(Form, MousePositionIsInWindowPixelsOverTheSharedControls)
{
    FormHarness h;
    QTest::mouseMove(&h.Form, QPoint(300, 200));
    EXPECT_EQ(h.Form.Status->Text(StatusLabels::Label10), QStringLiteral("(300,200)"));
    // A position on a control is turned into the window's by adding the places of the button and
    // of the panel around it: 108 + 152 + 1 = 261 across and 46 + 64 + 2 = 112 down.
    h.Form.FormMouseMove(h.Form.Panel1->SpeedButton5, QPoint(1, 2));
    EXPECT_EQ(h.Form.Status->Text(StatusLabels::Label10), QStringLiteral("(%1,%2)").arg(108 + 152 + 1).arg(46 + 64 + 2));
    const QPointF overLoggingAt = h.Form.Status->Place(StatusLabels::Label8).topLeft() + QPointF(3, 3);
    QMouseEvent overLogging(QEvent::MouseMove, overLoggingAt, overLoggingAt, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(h.Form.Status, &overLogging);
    // The text is still the one from the button: a move over this status label is not reported.
    EXPECT_EQ(h.Form.Status->Text(StatusLabels::Label10), QStringLiteral("(%1,%2)").arg(108 + 152 + 1).arg(46 + 64 + 2));
}

TEST(Form, HasTheIconAndHintsAtTheMenuUntilItIsOpened)
{
    FormHarness h;
    EXPECT_FALSE(h.Form.windowIcon().pixmap(32).isNull());
    // Sends the window the event Qt sends when the mouse rests, and tells by its accepted flag
    // whether the window answered with a hint. This spares the test the real hover delay.
    const auto askHint = [&](QPoint at) {
        QHelpEvent help(QEvent::ToolTip, at, h.Form.mapToGlobal(at));
        QApplication::sendEvent(&h.Form, &help);
        return help.isAccepted();
    };
    EXPECT_TRUE(askHint(QPoint(300, 200)));
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Right-click for the menu"));
    EXPECT_FALSE(askHint(QPoint(300, 5)));   // over the status line
    QTest::mousePress(&h.Form, Qt::RightButton, {}, QPoint(300, 200));
    // The menu is hidden again, so the refusal below comes from its having been opened once and
    // not from its being in view.
    h.Form.Panel1->hide();
    EXPECT_FALSE(askHint(QPoint(300, 200)));
}

TEST(Panel, RightPressOpensItAndALeftClickBesideItClosesIt)
{
    TempDirectory dir;
    FormHarness h;
    const auto shown = [&] { return h.Form.Panel1->isVisible(); };
    const QPoint onLabel3 = h.Form.Status->Place(StatusLabels::Label3).center();
    // The status row does not open the menu, and a left press with no menu open does nothing
    // either. Later in the test a left press at this same spot does close an open menu.
    QTest::mousePress(h.Form.Status, Qt::RightButton, {}, onLabel3);
    EXPECT_FALSE(shown());
    QTest::mousePress(&h.Form, Qt::LeftButton, {}, QPoint(300, 200));
    EXPECT_FALSE(shown());
    QTest::mousePress(&h.Form, Qt::RightButton, {}, QPoint(300, 200));
    ASSERT_TRUE(shown());
    // Presses on the panel and its caption, and other buttons beside it, leave it open.
    QTest::mousePress(h.Form.Panel1, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mousePress(h.Form.Panel1->PanelCaption, Qt::LeftButton);
    QTest::mousePress(&h.Form, Qt::MiddleButton, {}, QPoint(5, 290));
    EXPECT_TRUE(shown());
    // A right press while it is open shows the state anew and keeps it open.
    h.Connect();
    // Connecting and logging are started on the session directly, past the menu's buttons, so the
    // captions checked below can come only from the right press that follows.
    h.Terminal().StartLogging(dir.File("session.log").string());
    QTest::mousePress(&h.Form, Qt::RightButton, {}, QPoint(5, 290));
    EXPECT_TRUE(shown());
    EXPECT_EQ(h.Form.Panel1->SpeedButton1->text(), QStringLiteral("DISCONNECT"));
    EXPECT_EQ(h.Form.Panel1->SpeedButton2->text(), QStringLiteral("STOP\nlogging"));
    QTest::mousePress(&h.Form, Qt::LeftButton, {}, QPoint(5, 290));
    EXPECT_FALSE(shown());
    // Beside it on the status line, and on the cursor block.
    for (QWidget* beside : std::initializer_list<QWidget*>{h.Form.Status, h.Form.Cursor}) {
        QTest::mousePress(&h.Form, Qt::RightButton, {}, QPoint(300, 200));
        ASSERT_TRUE(shown());
        QTest::mousePress(beside, Qt::LeftButton, {}, beside == h.Form.Status ? onLabel3 : QPoint(1, 1));
        EXPECT_FALSE(shown()) << (beside == h.Form.Cursor ? "cursor" : "label");
    }
    // The port has been open since the middle of the test, so this shows that none of the later
    // presses reached the device as input.
    EXPECT_EQ(h.Sent(), "");
}

// The keyboard's menu key, as desktop programs open their context menus by it.
TEST(Panel, TheMenuKeyOpensIt)
{
    FormHarness h;
    h.Connect();
    QTest::keyClick(&h.Form, Qt::Key_Menu);
    EXPECT_TRUE(h.Form.Panel1->isVisible());
    EXPECT_EQ(h.Form.Panel1->SpeedButton1->text(), QStringLiteral("DISCONNECT"));
    QTest::keyClick(&h.Form, Qt::Key_Menu);   // again: it stays
    EXPECT_TRUE(h.Form.Panel1->isVisible());
    QTest::keyClick(&h.Form, Qt::Key_Escape);
    EXPECT_FALSE(h.Form.Panel1->isVisible());
    // Neither the menu key nor the Escape that closed the menu may reach the device, although a
    // port is open and other keys are sent to it.
    EXPECT_EQ(h.Sent(), "");
    // Over the text window the key is the text window's own.
    h.Form.SpeedButton3Click();
    QTest::keyClick(h.Form.Memo1, Qt::Key_Menu);
    EXPECT_FALSE(h.Form.Panel1->isVisible());
    EXPECT_TRUE(h.Form.Memo1->isVisible());
}

TEST(Panel, ConnectOffersTheLastAnswerAndDisconnects)
{
    FormHarness h;
    // The first answer names no speed and is refused, so the prompt comes again and offers that
    // text for correction: the offers are "" and then "no colon". The second answer connects.
    h.Dialogs.PortAnswers = {AnswerWithOptions{"no colon", std::nullopt},
                             AnswerWithOptions{h.Device.SlavePath() + ":115200", std::nullopt}};
    h.Form.FormMouseDown(Qt::RightButton);
    h.Form.Panel1->SpeedButton1->click();
    EXPECT_TRUE(h.Dialogs.PortOffers.empty());   // asked once the click has returned
    // The prompt is opened from a posted event, so the button's click is over before a dialog runs
    // its own loop. A test that presses CONNECT must run the posted events before it looks at the
    // outcome.
    h.RunPosted();
    EXPECT_TRUE(h.Terminal().Parts().Link.Connected());
    EXPECT_EQ(h.Dialogs.PortOffers, (std::vector<std::string>{"", "no colon"}));
    EXPECT_EQ(h.Form.Panel1->SpeedButton1->text(), QStringLiteral("DISCONNECT"));
    EXPECT_FALSE(h.Form.Panel1->isVisible());
    h.Form.SpeedButton1Click();
    EXPECT_FALSE(h.Terminal().Parts().Link.Connected());
    EXPECT_EQ(h.Form.Panel1->SpeedButton1->text(), QStringLiteral("CONNECT"));
    // The prepared answers are used up, so the fake prompt returns nothing, which is a cancel. It
    // has still noted its offer, and that shows the last good answer outliving the disconnect.
    h.Form.SpeedButton1Click();   // cancelled at once
    h.RunPosted();
    EXPECT_EQ(h.Dialogs.PortOffers.back(), h.Device.SlavePath() + ":115200");
}

// A remembered answer picked at the prompt: the window runs with its options.
TEST(Panel, ARememberedAnswerPickedBringsItsOptions)
{
    FormHarness h;
    h.Dialogs.PortAnswers = {
        AnswerWithOptions{h.Device.SlavePath() + ":115200", AnswerOptions{EnterSends::CrLf, true, false, {}}}};
    h.Form.SpeedButton1Click();
    h.RunPosted();
    ASSERT_TRUE(h.Terminal().Parts().Link.Connected());
    QTest::keyClick(&h.Form, Qt::Key_A);
    QTest::keyClick(&h.Form, Qt::Key_Return);
    // Return goes out as the two bytes CR LF because the picked answer says so. The device sends
    // nothing back here, so the "a" on row 1 can come only from the echo the answer switched on.
    EXPECT_EQ(h.Sent(), "a\r\n");
    EXPECT_EQ(h.Row(1), "a") << "echoed";
    EXPECT_TRUE(h.Terminal().State().Echo);
}

TEST(Panel, LoggingWritesTheScreenBytesToANewFile)
{
    TempDirectory dir;
    const std::string path = dir.File("log.TXT").string();
    WriteWholeFile(path, "old");
    FormHarness h;
    h.Dialogs.LogFile = path;
    h.Form.SpeedButton2Click();
    EXPECT_TRUE(h.Terminal().Parts().Log.Logging());
    EXPECT_EQ(h.Form.Panel1->SpeedButton2->text(), QStringLiteral("STOP\nlogging"));
    h.Form.Timer2Timer();
    EXPECT_TRUE(h.Form.Status->Shows(StatusLabels::Label8));
    // No port is open, so the keys go to the screen, and what reaches the screen is logged.
    QTest::keyClicks(&h.Form, "typed");
    h.Form.SpeedButton2Click();
    EXPECT_FALSE(h.Terminal().Parts().Log.Logging());
    // Read after the second click has ended the log. The "old" written beforehand is gone: the
    // file is begun anew, not appended to.
    EXPECT_EQ(ReadWholeFile(path), "typed");
    h.Dialogs.LogFile.reset();   // a cancelled dialog changes nothing
    h.Form.SpeedButton2Click();
    EXPECT_FALSE(h.Terminal().Parts().Log.Logging());
}

TEST(Panel, TextWindowShowsTheScreenAndClosesOnEnter)
{
    FormHarness h;
    QTest::keyClicks(&h.Form, "abc");
    // Two bytes above ASCII, shown in the screen's character set as a full block and an e with an
    // acute accent. They check that the text window gives out Unicode characters and not the raw
    // bytes.
    h.Terminal().Feed("\r\n\xdb\x82");
    h.Form.SpeedButton3Click();
    ASSERT_TRUE(h.Form.Memo1->isVisible());
    EXPECT_EQ(h.Form.focusWidget(), h.Form.Memo1);
    // The window holds the whole screen; a copy of it leaves out the blanks that end each line.
    ASSERT_EQ(h.Form.Memo1->Lines().size(), 24u);
    for (const std::u32string& line : h.Form.Memo1->Lines())
        EXPECT_EQ(line.size(), 80u);
    const QStringList lines = h.Form.Memo1->Text().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 24);
    EXPECT_EQ(lines[0], QStringLiteral("abc"));
    EXPECT_EQ(lines[1], QString::fromUcs4(U"\u2588\u00e9"));
    // A blank row becomes an empty line but is not dropped, which is why the text still splits
    // into 24.
    EXPECT_EQ(lines[23], QString());
    QTest::keyClick(h.Form.Memo1, Qt::Key_A);   // keys belong to the text window now
    EXPECT_EQ(h.Row(1), "abc");
    QTest::mousePress(h.Form.Memo1->viewport(), Qt::RightButton, {}, QPoint(300, 100));
    EXPECT_FALSE(h.Form.Panel1->isVisible());   // presses stay in the text window
    QTest::keyClick(h.Form.Memo1, Qt::Key_Escape);
    EXPECT_FALSE(h.Form.Memo1->isVisible());
    EXPECT_TRUE(h.Form.Memo1->Text().isEmpty());
    QTest::keyClick(&h.Form, Qt::Key_Return);
    // After the two characters on row 2 the cursor stood in column 3. Return brings it to column
    // 1, so closing the text window has given the keys back to the screen.
    EXPECT_EQ(h.Terminal().Parts().Screen.CursorCol, 1);
}

// Lit screen pixels of a cell row against dark text-window pixels, with
// each screen pixel a block of scale x scale in the window's picture.
void ExpectRowsDrawnAlike(const QImage& screen, const QImage& text, int scale, std::initializer_list<int> rows)
{
    ASSERT_EQ(screen.size(), QSize(640, 288) * scale);
    ASSERT_EQ(text.size(), screen.size());
    for (int row : rows) {
        int lit = 0;
        for (int y = (row - 1) * 12 * scale; y < row * 12 * scale; ++y)
            for (int x = 0; x < 640 * scale; ++x) {
                const bool screenLit = screen.pixel(x, y) != qRgb(0, 0, 0);
                lit += screenLit;
                // An assertion that ends the helper at the first wrong pixel; otherwise one
                // shifted glyph would report a failure for hundreds of them.
                ASSERT_EQ(text.pixel(x, y), screenLit ? qRgb(0, 0, 0) : qRgb(255, 255, 255))
                    << "row " << row << " at " << x << "," << y;
                // Dividing and multiplying again finds the top left pixel of the block: at scale
                // 2, x = 5 gives 4. Equal pixels throughout the block mean that the glyphs are
                // doubled, not smoothed.
                ASSERT_EQ(screen.pixel(x, y), screen.pixel(x / scale * scale, y / scale * scale));
            }
        // Two blank pictures would match as well, so each compared row must have something drawn
        // on it.
        EXPECT_GT(lit, 0) << "row " << row;
    }
}

void ExpectWholeScreenInTheTextWindow(int scale)
{
    FormHarness h;
    // Writes to the first, a middle and the last row, ending in the bottom right cell. If filling
    // that cell scrolled the screen, row 1 would be blank and the check for lit pixels would fail.
    h.Terminal().Feed("\x1b[1;1Hfirst row\x1b[12;30H\xdb\xb0\x82 middle\x1b[24;1Hlast row\x1b[24;79HYZ");
    h.Form.SpeedButton3Click();
    TextWindowView& memo = *h.Form.Memo1;
    EXPECT_EQ(memo.geometry(), QRect(0, 16, 640, 288));
    // The viewport is as large as the whole text window, so no frame or scroll bar takes room, and
    // 80 columns of 8 and 24 rows of 12 fit exactly.
    EXPECT_EQ(memo.viewport()->size(), QSize(640, 288));
    EXPECT_EQ(memo.VisibleRows(), 24);
    EXPECT_EQ(memo.VisibleColumns(), 80);
    EXPECT_EQ(memo.FirstVisibleLine(), 0);
    EXPECT_FALSE(memo.verticalScrollBar()->isVisible());
    EXPECT_FALSE(memo.horizontalScrollBar()->isVisible());
    h.Form.Image1->repaint();
    ExpectRowsDrawnAlike(h.Form.Image1->grab().toImage(), memo.viewport()->grab().toImage(), scale, {1, 12, 24});
}

TEST(TextWindow, ShowsEveryRowInTheScreensOwnGlyphs)
{
    ExpectWholeScreenInTheTextWindow(1);
}

// With --utf8 the text window draws each character with the glyph the
// screen drew, and copies the character that arrived: β, not the ß whose
// glyph shows it; a character without a glyph, and bytes that are no UTF-8,
// as what arrived, not as the box.
TEST(TextWindow, WithUtf8TheCopyHoldsTheCharactersThatArrived)
{
    FormHarness h;
    TerminalOptions options;
    options.Inbound.Utf8 = true;
    // The options have to be set before the bytes are fed, as the bytes are decoded when they
    // arrive.
    h.Terminal().UseOptions(options);
    // Holds pairs that look alike but differ: beta and sharp s, Greek mu and the micro sign, omega
    // and the ohm sign. A copy made from the glyphs could not tell them apart. The lone \xff is no
    // UTF-8 and is copied as U+FFFD.
    h.Terminal().Feed("\xce\xb2 \xc3\x9f \xce\xbc\xc2\xb5 \xe4\xb8\xad \xff \xc3\xa9\r\n\xce\xa9\xe2\x84\xa6");
    h.Form.SpeedButton3Click();
    const QStringList lines = h.Form.Memo1->Text().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 24);
    EXPECT_EQ(lines[0], QString::fromUcs4(U"\u03b2 \u00df \u03bc\u00b5 \u4e2d \ufffd \u00e9"));
    EXPECT_EQ(lines[1], QString::fromUcs4(U"\u03a9\u2126"));
    h.Form.Image1->repaint();
    ExpectRowsDrawnAlike(h.Form.Image1->grab().toImage(), h.Form.Memo1->viewport()->grab().toImage(), 1, {1, 2});
}

TEST(TextWindow, SelectedTextIsCopiedAsTheScreenShowsIt)
{
    FormHarness h;
    h.Terminal().Feed("one two\r\n\xdb\x82 three");
    h.Form.SpeedButton3Click();
    QWidget* view = h.Form.Memo1->viewport();
    // From the middle of "one" (between n and e) to after the "\x82" on row 2.
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(2 * 8 - 2, 5));
    QTest::mouseMove(view, QPoint(2 * 8 + 3, 12 + 6));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(2 * 8 + 3, 12 + 6));
    // The blanks after "two" end its line: as terminals copy, they are left out.
    const QString expected = QStringLiteral("e two\n") + QString::fromUcs4(U"\u2588\u00e9");
    EXPECT_EQ(h.Form.Memo1->SelectedText(), expected);
    EXPECT_EQ(h.Form.Status->Text(StatusLabels::Label10), QStringLiteral("(%1,%2)").arg(2 * 8 + 3).arg(16 + 12 + 6));
    // Emptied first, so that the text found afterwards is surely from this copy.
    QApplication::clipboard()->clear();
    QTest::keyClick(h.Form.Memo1, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), expected);
    EXPECT_TRUE(h.Form.Memo1->isVisible());
    // x = 41 lies in column 5 counted from 0, the w of "two". The blanks around the word bound the
    // selection.
    QTest::mouseDClick(view, Qt::LeftButton, {}, QPoint(5 * 8 + 1, 5));
    EXPECT_EQ(h.Form.Memo1->SelectedText(), QStringLiteral("two"));
    QTest::keyClick(h.Form.Memo1, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(h.Form.Memo1->SelectedText(), h.Form.Memo1->Text());
}

TEST(TextWindow, MoreLinesThanFitScrollAndOpenAtTheEnd)
{
    // There is no harness here to bring an application, and a widget cannot be made without one.
    QtWidgetsTestApplication app;
    TextWindowView view(nullptr);
    view.resize(640, 288);
    std::vector<std::u32string> lines(30, std::u32string(80, U'x'));
    lines.back() = U"last";
    view.SetLines(lines);
    view.show();
    EXPECT_TRUE(view.verticalScrollBar()->isVisible());
    // 24 rows fit in 288 pixels at most, so 30 lines must scroll. The sum is checked instead of a
    // fixed first line, as it holds however many rows remain in view.
    EXPECT_EQ(view.FirstVisibleLine() + view.VisibleRows(), 30);
    EXPECT_EQ(view.Text().split(QLatin1Char('\n')).size(), 30);
    view.Clear();
    QApplication::processEvents();   // the scroll area shows or hides its bars from the event loop
    EXPECT_FALSE(view.verticalScrollBar()->isVisible());
    EXPECT_EQ(view.Text(), QString());
}

TEST(Scale, TwiceAsLargeIsPixelDoubledWithTheSameLayout)
{
    // As --scale sets it, for one window.
    const ScopedEnvironmentVariable scale("QT_SCALE_FACTOR", "2");
    // This makes and destroys a harness of its own before the next one is built, since only one
    // application may exist at a time. Qt reads the scale when an application starts, so the
    // variable has to be set before both.
    ExpectWholeScreenInTheTextWindow(2);
    FormHarness h;
    EXPECT_EQ(h.Form.devicePixelRatio(), 2);
    EXPECT_EQ(h.Form.size(), QSize(640, 304));
    QTest::mouseMove(&h.Form, QPoint(300, 200));
    EXPECT_EQ(h.Form.Status->Text(StatusLabels::Label10), QStringLiteral("(300,200)"));   // in unscaled pixels
}

TEST(Panel, ClipboardPasteGoesOutALinePerSilenceAndCancelStopsIt)
{
    FormHarness h;
    h.Connect();
    h.Dialogs.Clipboard = std::string("one\r\ntwo\nthree\n");
    h.Form.SpeedButton4Click();
    EXPECT_TRUE(h.Terminal().Parts().Paste.Active());
    h.Form.FormMouseDown(Qt::RightButton);
    h.Form.SpeedButton4Click();   // refused while pasting: the panel stays
    EXPECT_TRUE(h.Form.Panel1->isVisible());
    h.Form.Panel1->hide();
    h.Platform.Advance(61);
    h.Form.Timer3Timer();
    // One silence releases one line, with its CR LF turned into a single CR; "two" has to wait for
    // the next silence.
    EXPECT_EQ(h.Device.Receive(std::chrono::milliseconds(2000)), "one\r");
    h.Form.SpeedButton6Click();
    // The clock moves on far enough for the second line to be due. Without this, the empty answer
    // below would not show that the cancel stopped anything.
    h.Platform.Advance(61);
    h.Form.Timer3Timer();
    EXPECT_FALSE(h.Terminal().Parts().Paste.Active());
    EXPECT_EQ(h.Device.Receive(std::chrono::milliseconds(50)), "");
}

// The clipboard's characters go out as --utf8 says: as UTF-8, or as they
// always did, a Latin-1 byte or "?".
TEST(Panel, ClipboardTextGoesOutAsUtf8OrLatin1)
{
    for (const bool utf8 : {true, false}) {
        // Built anew in each round, so that neither the options nor unread bytes of the first
        // reach the second.
        FormHarness h;
        TerminalOptions options;
        options.Inbound.Utf8 = utf8;
        h.Terminal().UseOptions(options);
        h.Connect();
        h.Dialogs.Clipboard = std::string("caf\xc3\xa9 \xce\xb2\n");
        h.Form.SpeedButton4Click();
        h.Platform.Advance(61);
        h.Form.Timer3Timer();
        // Latin-1 has the accented e, as the byte \xe9, but no beta, which becomes "?". The line
        // feed goes out as a carriage return in both cases.
        EXPECT_EQ(h.Device.Receive(std::chrono::milliseconds(2000)), utf8 ? "caf\xc3\xa9 \xce\xb2\r" : "caf\xe9 ?\r");
    }
}

TEST(Panel, LoadedFileIsQueuedAsCrLines)
{
    TempDirectory dir;
    WriteWholeFile(dir.File("prog.bas"), "10 PRINT\n\r20 END");
    FormHarness h;
    h.Dialogs.TextFile = dir.File("prog.bas").string();
    h.Form.SpeedButton5Click();
    // LF and CR each become a CR of their own, so the pair "\n\r" leaves an empty line between the
    // two. The last line had no ending and is given one. No port is open, and the text is queued
    // all the same.
    EXPECT_EQ(h.Terminal().Parts().Paste.PasteText, "10 PRINT\r\r20 END\r");
    h.Form.Timer2Timer();
    EXPECT_TRUE(h.Form.Status->Shows(StatusLabels::Label9));
    EXPECT_EQ(h.Form.Status->Text(StatusLabels::Label9), QStringLiteral("[000016]"));
}

// How the window is closed: its close button (0), or a signal to the program.
class Close : public testing::TestWithParam<int> {};

TEST_P(Close, WritesTheListAndClosesTheLogAndThePort)
{
    TempDirectory dir;
    // ErrorList.TXT is written to the current directory, so the test moves into its temporary one.
    ScopedWorkingDirectory inDir(dir.Path());
    {
        // The harness lives in an inner block, so the window and its session are gone before the
        // files are read.
        FormHarness h;
        h.ConnectAndLogTo(dir.File("session.log").string());
        h.Dialogs.CaptureFile = dir.File("session.cap").string();
        h.Form.SpeedButton7Click();
        h.Device.SendSome("captured");
        ASSERT_TRUE(h.TickUntil([&] { return h.Row(1) == "captured"; }));
        // Fed past the device, so it reaches the screen and the log but not the capture. The
        // sequence is one the terminal does not know, which puts an entry on the error list for
        // the close to write.
        h.Terminal().Feed("\x1b[?25hkept");
        CloseOnSignals closeOnSignals;
        // Has to come before the signal is raised, as its default action would end the test
        // program.
        closeOnSignals.Watch(h.Form);
        if (GetParam() == 0) {
            h.Form.close();
        } else {
            std::raise(GetParam());   // handled: the test goes on
            // The signal does not close the window on the spot; that happens in the event loop,
            // which this wait runs.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !h.Form.isVisible(); }, 5000));
        }
        EXPECT_FALSE(h.Terminal().Parts().Link.Connected());
        EXPECT_EQ(h.Platform.Now, 200u);   // the close waits 200 ms on the fake clock
    }
    EXPECT_EQ(ReadWholeFile(dir.File("ErrorList.TXT")), "<ESC>[?\r\n");
    EXPECT_EQ(ReadWholeFile(dir.File("session.log")), "captured[?25hkept");
    // The capture ends as script ends one: its length, then the last line.
    const std::string timing = ReadWholeFile(dir.File("session.cap.timing"));
    EXPECT_NE(timing.find("\nO "), std::string::npos);
    // Finds the start of the last line: searching back from size - 2 steps over the final line
    // feed. For "a\nb\n" it finds index 1, and adding 1 gives 2, where b stands. The duration must
    // begin exactly there.
    EXPECT_EQ(timing.rfind("H 0.000000 DURATION "), timing.rfind('\n', timing.size() - 2) + 1);
    const std::string data = ReadWholeFile(dir.File("session.cap"));
    EXPECT_NE(data.find("\ncaptured\nScript done on "), std::string::npos);
}

// No signal has the number 0, so it is free to mean the close button. The same checks run for all
// four ways, so none of them may skip a step of the close.
INSTANTIATE_TEST_SUITE_P(Ways, Close, testing::Values(0, SIGINT, SIGTERM, SIGHUP));

} // namespace
