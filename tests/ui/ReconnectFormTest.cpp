// A board that resets: its device goes away and a new one comes back under
// the same name, here a link re-pointed from one pseudo-terminal to another,
// as udev does for /dev/serial/by-id names.

#include "FormHarness.h"
#include "support/DeviceName.h"
#include "support/DeviceWithoutAccess.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace std::chrono_literals;

std::string ReadFailed(const DeviceName& name)
{
    return "Serial I/O error: ReadFile failed\r(5)  Input/output error: " + name.Path().string();
}
constexpr int TickLimit = 300;

// The window connected through CONNECT to the board's name.
struct BoardForm : FormHarness {
    DeviceName Name;

    explicit BoardForm(bool reconnect)
    {
        if (reconnect)
            Terminal().EnableReconnect();
        Name.PointAt(Device.SlavePath());
        Dialogs.PortAnswers.push_back(AnswerWithOptions{Name.Path().string() + ":115200", std::nullopt});
        Form.SpeedButton1Click();
        RunPosted();
    }

    // One pump interval on the fake clock, Qt's events in between, and the
    // status line.
    void Tick()
    {
        QCoreApplication::processEvents();
        Platform.Advance(Pump::PumpIntervalMs);
        Form.Timer3Timer();
        Form.Timer2Timer();
    }
    // Ticks on the fake clock, unlike FormHarness::TickUntil's wait on the device.
    bool TickOnTheClockUntil(const std::function<bool()>& done)
    {
        for (int tick = 0; tick < TickLimit && !done(); ++tick)
            Tick();
        return done();
    }
    void Ticks(int count)
    {
        for (int tick = 0; tick < count; ++tick)
            Tick();
    }

    // The board resets: its device is gone, and so is its name.
    void Unplug()
    {
        Device.Unplug();
        Name.Remove();
    }

    QString ConnectCaption()
    {
        Form.FormMouseDown(Qt::LeftButton);   // refreshes the captions
        return Form.Panel1->SpeedButton1->text();
    }
    bool Waiting() { return Terminal().Parts().Reconnect.Waiting(); }
    bool Connected() { return Terminal().Parts().Link.Connected(); }
};

TEST(ReconnectOnPty, TheDeviceBackUnderTheSameNameIsOpenedAgainAndCarriesBytes)
{
    BoardForm b(true);
    ASSERT_TRUE(b.Connected()) << (b.Platform.Messages.empty() ? "" : b.Platform.Messages.back());
    b.Unplug();
    ASSERT_TRUE(b.TickOnTheClockUntil([&] { return b.Waiting(); }));
    EXPECT_TRUE(b.Platform.Messages.empty());
    EXPECT_TRUE(b.Form.Status->Shows(StatusLabels::Label7));
    EXPECT_EQ(b.Form.Status->Text(StatusLabels::Label7), QStringLiteral("  waiting  "));
    EXPECT_TRUE(b.Form.Status->Shows(StatusLabels::FailureLabel));
    EXPECT_EQ(b.Form.Status->Text(StatusLabels::FailureLabel), QStringLiteral("ReadFile failed"));
    EXPECT_FALSE(b.Form.Status->Shows(StatusLabels::Label6));
    EXPECT_EQ(b.ConnectCaption(), QStringLiteral("DISCONNECT"));

    b.Ticks(100);   // a second with no device: still waiting, nothing shown
    EXPECT_TRUE(b.Waiting());
    PseudoTerminal board;
    b.Name.PointAt(board.SlavePath());
    ASSERT_TRUE(b.TickOnTheClockUntil([&] { return b.Connected(); }));
    EXPECT_TRUE(b.Platform.Messages.empty());
    EXPECT_EQ(b.Form.Status->Text(StatusLabels::Label7), QStringLiteral("  running  "));
    EXPECT_FALSE(b.Form.Status->Shows(StatusLabels::FailureLabel));
    EXPECT_TRUE(b.Form.Status->Shows(StatusLabels::Label6));
    EXPECT_EQ(board.Line().Speed, 115200u);

    board.SendSome("back again");
    EXPECT_TRUE(b.TickOnTheClockUntil([&] { return b.Row(1) == "back again"; }));
    QTest::keyClick(&b.Form, Qt::Key_K);
    b.Tick();
    std::string received;
    for (int attempt = 0; attempt < 50 && received.empty(); ++attempt) {
        b.Tick();
        received += board.Receive(10ms);
    }
    EXPECT_EQ(received, "k");
}

// A port that fails to open at start is waited for: the status line names
// the step, and its tooltip gives the whole message, reason and device too.
TEST(ReconnectOnPty, WaitingForAPortThatDoesNotOpenTellsWhyInTheTooltip)
{
    FormHarness h;
    h.Terminal().EnableReconnect();
    const std::string missing = h.Device.SlavePath() + "-gone";
    {
        const DeviceWithoutAccess denied(h.Device.SlavePath());
        ASSERT_TRUE(denied.Denied());
        ASSERT_EQ(h.Terminal().ConnectOrWait(h.Device.SlavePath() + ":115200").What, Outcome::Kind::Waiting);
        h.Form.Timer2Timer();
    }
    EXPECT_EQ(h.Form.Status->Text(StatusLabels::Label7), QStringLiteral("  waiting  "));
    EXPECT_EQ(h.Form.Status->Text(StatusLabels::FailureLabel), QStringLiteral("CreateFile failed"));
    EXPECT_EQ(h.Form.Status->ToolTip(StatusLabels::FailureLabel).toStdString(),
              "Serial I/O error: CreateFile failed\n(13)  Permission denied: " + h.Device.SlavePath());

    ASSERT_EQ(h.Terminal().ConnectOrWait(missing + ":115200").What, Outcome::Kind::Waiting);
    h.Form.Timer2Timer();
    EXPECT_EQ(h.Form.Status->Text(StatusLabels::FailureLabel), QStringLiteral("CreateFile failed"));
    EXPECT_EQ(h.Form.Status->ToolTip(StatusLabels::FailureLabel).toStdString(),
              "Serial I/O error: CreateFile failed\n(2)  No such file or directory: " + missing);
    EXPECT_TRUE(h.Platform.Messages.empty());
}

TEST(ReconnectOnPty, DisconnectWhileWaitingStopsTheWait)
{
    BoardForm b(true);
    ASSERT_TRUE(b.Connected());
    b.Unplug();
    ASSERT_TRUE(b.TickOnTheClockUntil([&] { return b.Waiting(); }));
    b.Form.SpeedButton1Click();
    b.RunPosted();
    EXPECT_EQ(b.Dialogs.PortOffers.size(), 1u);   // not asked again
    EXPECT_FALSE(b.Waiting());
    EXPECT_EQ(b.ConnectCaption(), QStringLiteral("CONNECT"));
    PseudoTerminal board;
    b.Name.PointAt(board.SlavePath());
    b.Ticks(100);
    EXPECT_FALSE(b.Connected());
    EXPECT_FALSE(b.Form.Status->Shows(StatusLabels::Label7));
    EXPECT_FALSE(b.Form.Status->Shows(StatusLabels::FailureLabel));
}

TEST(ReconnectOnPty, WithoutTheOptionALostLineIsToldAndStaysClosed)
{
    BoardForm b(false);
    ASSERT_TRUE(b.Connected());
    b.Unplug();
    ASSERT_TRUE(b.TickOnTheClockUntil([&] { return !b.Platform.Messages.empty(); }));
    EXPECT_FALSE(b.Connected());
    EXPECT_EQ(b.Platform.Messages, std::vector<std::string>{ReadFailed(b.Name)});
    PseudoTerminal board;
    b.Name.PointAt(board.SlavePath());
    b.Ticks(100);
    EXPECT_FALSE(b.Connected());
    EXPECT_FALSE(b.Waiting());
    EXPECT_FALSE(b.Form.Status->Shows(StatusLabels::Label7));
    EXPECT_EQ(b.ConnectCaption(), QStringLiteral("CONNECT"));
}

} // namespace
