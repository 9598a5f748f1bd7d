// The window on a board on the network, with the ticks held: the open is
// carried on by the port's wake alone, the status line says connecting
// meanwhile, and a failure is told, then the prompt comes back; a board that
// stops reading holds the terminal's reads back, and nothing is lost.

#include "FormHarness.h"

#include "serial/PortByAddress.h"
#include "serial/QtNetworkPort.h"
#include "support/LocalServers.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace {

// The window with both ports, as the program has them.
struct NetworkForm {
    QtWidgetsTestApplication Application;
    FakePlatform Platform;
    QtSerialPort Local;
    QtNetworkPort Network;
    PortByAddress Port{Local, Network};
    FakeDialogs Dialogs;
    TForm1 Form{Platform, Port, Dialogs};

    NetworkForm()
    {
        Form.HoldTicks();
        Form.show();
    }

    // Qt's events only: what the port's wake brings about.
    bool EventsUntil(const std::function<bool()>& done, std::chrono::seconds within = std::chrono::seconds(10))
    {
        const auto deadline = std::chrono::steady_clock::now() + within;
        while (!done() && std::chrono::steady_clock::now() < deadline)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    }

    bool Connected() { return Form.Terminal().Parts().Link.Connected(); }
    bool Connecting() { return Form.Terminal().State().Connecting; }
};

TEST(NetworkForm, ConnectsThroughTheWakeAndCarriesBytes)
{
    NetworkForm f;
    TcpBoard board;
    const std::string answer = "tcp://127.0.0.1:" + std::to_string(board.Port()) + ":115200";
    f.Dialogs.PortAnswers.push_back(AnswerWithOptions{answer, std::nullopt});
    f.Form.SpeedButton1Click();
    QCoreApplication::sendPostedEvents(&f.Form);   // the prompt, once the click has returned
    f.Form.Timer2Timer();
    ASSERT_TRUE(f.Connecting());
    EXPECT_TRUE(f.Form.Status->Shows(StatusLabels::Label7));
    EXPECT_EQ(f.Form.Status->Text(StatusLabels::Label7), QStringLiteral(" connecting"));
    ASSERT_TRUE(f.EventsUntil([&] { return f.Connected(); }));
    f.Form.Timer2Timer();
    EXPECT_EQ(f.Form.Status->Text(StatusLabels::Label7), QStringLiteral("  running  "));
    EXPECT_EQ(f.Dialogs.PortOffers.size(), 1u);
    // The running indicator's tooltip tells what kind of line this is, asked when it shows.
    const QPoint onLabel7 = f.Form.Status->Place(StatusLabels::Label7).topLeft() + QPoint(2, 2);
    QHelpEvent hover(QEvent::ToolTip, onLabel7, f.Form.Status->mapToGlobal(onLabel7));
    QCoreApplication::sendEvent(f.Form.Status, &hover);
    EXPECT_TRUE(QToolTip::text().startsWith(f.Form.Status->ToolTip(StatusLabels::Label7) + QLatin1Char('\n')));
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("raw TCP"))) << QToolTip::text().toStdString();

    board.Send("hello");
    EXPECT_TRUE(f.EventsUntil([&] { return RowText(f.Form.Terminal().Parts().Screen, 1) == "hello"; }));
    QTest::keyClick(&f.Form, Qt::Key_K);
    EXPECT_TRUE(f.EventsUntil([&] { return board.Received() == "k"; }));
    EXPECT_TRUE(f.Platform.Messages.empty());
}

TEST(NetworkForm, ARefusedConnectionIsToldAndThePromptComesBackHoldingTheAnswer)
{
    NetworkForm f;
    RefusingPort closed;
    const std::string address = "tcp://127.0.0.1:" + std::to_string(closed.Port());
    f.Dialogs.PortAnswers.push_back(AnswerWithOptions{address + ":115200", std::nullopt});
    f.Form.SpeedButton1Click();
    ASSERT_TRUE(f.EventsUntil([&] { return f.Dialogs.PortOffers.size() == 2; }));
    EXPECT_EQ(f.Platform.Messages,
              std::vector<std::string>{"Serial I/O error: connect failed\r(111)  Connection refused: " + address});
    EXPECT_EQ(f.Dialogs.PortOffers.back(), address + ":115200");
    EXPECT_FALSE(f.Connected());
    EXPECT_FALSE(f.Connecting());
}

// A device asking for answers faster than the network takes them, the board
// having stopped reading: TCP holds the answers back, and once more than the
// pump's bound waits in the socket the terminal reads nothing more (nor
// spins), so that what waits stays bounded. When the board reads on, every
// question is answered.
TEST(NetworkForm, OutputHeldBackPastTheBoundHoldsTheReadsAndLosesNothing)
{
    NetworkForm f;
    TcpBoard board;
    ASSERT_EQ(f.Form.Terminal().Connect("tcp://127.0.0.1:" + std::to_string(board.Port()) + ":115200").What,
              Outcome::Kind::Waiting);
    ASSERT_TRUE(f.EventsUntil([&] { return f.Connected() && board.HasClient(); }));
    board.StopReading();
    const auto queued = [&] { return f.Form.Terminal().Parts().Link.QueuedOutput(); };
    const auto pumping = [&](const std::function<bool()>& done, std::chrono::seconds within) {
        return f.EventsUntil(
            [&] {
                f.Form.Timer3Timer();
                return done();
            },
            within);
    };
    // Each ENQ asks for an ACK. Questions go out a mebibyte at a time until
    // more answers wait than the bound, which takes more than the system's
    // buffers on both sides hold.
    const std::size_t chunk = std::size_t{1} << 20;
    std::size_t questions = 0;
    while (queued() <= Pump::MaxQueuedOutputBytes && questions < (std::size_t{64} << 20)) {
        board.Send(std::string(chunk, '\x05'));
        questions += chunk;
        // Until the answers pass the bound or the system has taken the mebibyte.
        pumping([&] { return queued() > Pump::MaxQueuedOutputBytes || board.Unsent() == 0; }, std::chrono::seconds(10));
    }
    ASSERT_GT(queued(), Pump::MaxQueuedOutputBytes) << questions << " questions sent";
    // One pass's answers at most go past the bound: a pass reads what Qt holds.
    const std::size_t bound = Pump::MaxQueuedOutputBytes + QtNetworkPort::ReadBufferBytes + SerialLink::ReadAheadBytes;
    for (int tick = 0; tick < 100; ++tick) {
        QCoreApplication::processEvents();
        f.Form.Timer3Timer();
        ASSERT_LE(queued(), bound);
    }
    EXPECT_FALSE(f.Form.Terminal().State().ReadOn);
    EXPECT_EQ(f.Form.Terminal().TicksWanted().Pump, Pump::PumpIntervalMs);   // the ticks look again
    EXPECT_LT(board.Received().size(), questions);

    board.ReadOn();
    // Slow builds (sanitizers) take their time over the last mebibytes.
    ASSERT_TRUE(pumping([&] { return board.Received().size() >= questions; }, std::chrono::seconds(60)))
        << board.Received().size() << " of " << questions << " answered";
    EXPECT_EQ(board.Received().size(), questions);
    EXPECT_EQ(board.Received().find_first_not_of('\x06'), std::string::npos);
    EXPECT_TRUE(f.Connected());
    EXPECT_TRUE(f.Platform.Messages.empty());
}

} // namespace
