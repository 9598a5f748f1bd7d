// The network port through the real link, on the fake clock, against servers
// the test starts on localhost: a raw TCP board, gensiot serving a
// pseudo-terminal over RFC 2217 (the stack ser2net serves with), and servers
// that refuse, never answer or drop the line. Every failure is told in the
// link's words.

#include "network/NetworkLineReport.h"
#include "serial/QtNetworkPort.h"
#include "support/ByteValues.h"
#include "support/FakePlatform.h"
#include "support/GensiotServer.h"
#include "support/LocalServers.h"
#include "support/PseudoTerminal.h"
#include "support/QtTestApplication.h"
#include "support/ServerAnswers.h"
#include "support/ShowingLink.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>

namespace {

using namespace std::chrono_literals;

// Only a bound for a fault: each wait ends as soon as what it waits for is there.
constexpr auto WaitLimit = 10s;

const std::string GoodSettings = "baud=115200 parity=n data=8 stop=1";

std::string At(int port)
{
    return "127.0.0.1:" + std::to_string(port);
}

// The link on the network port, driven as the window drives it: the event
// loop, and the link's open carried on as every pump tick does.
class NetworkLink : public testing::Test {
protected:
    NetworkLink()
    {
        Link.OnOpenFinished([this](const std::string& failure) { Finished.push_back(failure); });
        // Keeps the event loop from waiting for ever for an event.
        Ticks.start(5);
    }

    bool RunUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + WaitLimit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            Link.ContinueOpen();
        }
        return true;
    }

    // Opens name and waits for the open to end; whether the line is open.
    bool Open(const std::string& name, const std::string& settings = GoodSettings)
    {
        Link.Open(name, settings);
        return RunUntil([&] { return !Link.Opening(); }) && Link.Connected();
    }

    // What the link reads until count bytes have come or the line is lost.
    std::string Receive(std::size_t count)
    {
        std::string received;
        RunUntil([&] {
            received += Link.SerialReadAvailable();
            return received.size() >= count || !Link.Connected();
        });
        return received;
    }

    QtTestApplication Application;
    QTimer Ticks;
    FakePlatform Platform;
    QtNetworkPort Port;
    ShowingLink Link{Port, Platform};
    std::vector<std::string> Finished;
};

TEST_F(NetworkLink, RawTcpCarriesEveryByteValueBothWaysUntouched)
{
    TcpBoard board;
    ASSERT_TRUE(Open("tcp://" + At(board.Port()), "baud=9600 parity=e data=7 stop=2"));
    EXPECT_EQ(Finished, std::vector<std::string>{""});
    EXPECT_EQ(Link.LineSummary(), "tcp://" + At(board.Port()) + " 9600 7E2");
    EXPECT_EQ(Link.LineNotes(), RawTcpReport);
    EXPECT_EQ(Link.ModemLinesText(), "no modem lines");
    EXPECT_FALSE(Link.ToggleModemLine(ModemLine::Dtr));

    const std::string all = EveryByteValue() + EveryByteValue();
    Link.SerialWrite(all);
    ASSERT_TRUE(RunUntil([&] { return board.Received().size() >= all.size(); }));
    EXPECT_EQ(board.Received(), all);
    board.Send(all);
    EXPECT_EQ(Receive(all.size()), all);

    // A break cannot cross raw TCP: nothing is sent, and the line carries on.
    Link.SerialSetBreak();
    Link.SerialClearBreak();
    Link.SerialWrite("after");
    ASSERT_TRUE(RunUntil([&] { return board.Received().size() >= all.size() + 5; }));
    EXPECT_EQ(board.Received().substr(all.size()), "after");
    EXPECT_TRUE(Link.Connected());
    EXPECT_TRUE(Platform.Messages.empty());
}

TEST_F(NetworkLink, AHostIsLookedUpByName)
{
    TcpBoard board;
    ASSERT_TRUE(Open("tcp://localhost:" + std::to_string(board.Port())));
    Link.SerialWrite("by name");
    ASSERT_TRUE(RunUntil([&] { return board.Received() == "by name"; }));
}

TEST_F(NetworkLink, ARefusedConnectionIsTold)
{
    RefusingPort closed;
    ASSERT_NE(closed.Port(), 0);
    EXPECT_FALSE(Open("tcp://" + At(closed.Port())));
    EXPECT_EQ(Finished, std::vector<std::string>{"Serial I/O error: connect failed\r(111)  Connection refused: tcp://"
                                                 + At(closed.Port())});
    EXPECT_TRUE(Platform.Messages.empty());
}

TEST_F(NetworkLink, ANameThatDoesNotResolveIsTold)
{
    // A label longer than 63 bytes is no name a resolver asks a server
    // about: the lookup fails on this machine, without the network.
    const std::string name = "tcp://" + std::string(64, 'a') + ".test:4000";
    EXPECT_FALSE(Open(name));
    EXPECT_EQ(Finished, std::vector<std::string>{"Serial I/O error: connect failed\r(-2)  Name or service not known: " + name});
}

TEST_F(NetworkLink, AHostThatNeverAnswersIsGivenUpAtTheBound)
{
    NonAcceptingListener silent;
    ASSERT_NE(silent.Port(), 0);
    Link.Open("rfc2217://" + At(silent.Port()), GoodSettings);
    ASSERT_TRUE(RunUntil([&] { return ConnectionRequestWaits(silent.Port()); }));
    EXPECT_TRUE(Link.Opening());
    Platform.Advance(SerialLink::OpenBoundMs);
    Link.ContinueOpen();
    EXPECT_FALSE(Link.Opening());
    EXPECT_EQ(Finished, std::vector<std::string>{"Serial I/O error: connect failed\r(110)  Connection timed out: rfc2217://"
                                                 + At(silent.Port())});
    // The connection request is given up with the open.
    EXPECT_FALSE(ConnectionRequestWaits(silent.Port()));
}

TEST_F(NetworkLink, ALineTheServerDropsIsToldAfterWhatCameBeforeIt)
{
    TcpBoard board;
    ASSERT_TRUE(Open("tcp://" + At(board.Port())));
    board.Send("last words");
    board.Drop();
    EXPECT_EQ(Receive(100), "last words");
    EXPECT_FALSE(Link.Connected());
    EXPECT_EQ(Platform.Messages, std::vector<std::string>{"Serial I/O error: recv failed\rConnection closed by the server: tcp://" +
                                                          At(board.Port())});
}

// A server that closes the connection in order is told apart from one that
// resets it, whether the link next reads or writes.
TEST_F(NetworkLink, AClosedAndAResetConnectionAreToldApart)
{
    const struct {
        const char* Name;
        void (TcpBoard::*End)();
        bool Writes;
        const char* Message;
    } cases[] = {
        {"closed", &TcpBoard::Drop, false, "Serial I/O error: recv failed\rConnection closed by the server"},
        {"reset", &TcpBoard::Reset, false, "Serial I/O error: recv failed\r(104)  Connection reset by peer"},
        {"closed, then written to", &TcpBoard::Drop, true, "Serial I/O error: send failed\rConnection closed by the server"},
        {"reset, then written to", &TcpBoard::Reset, true, "Serial I/O error: send failed\r(104)  Connection reset by peer"},
    };
    for (const auto& c : cases) {
        TcpBoard board;
        ASSERT_TRUE(Open("tcp://" + At(board.Port()))) << c.Name;
        ASSERT_TRUE(RunUntil([&] { return board.HasClient(); })) << c.Name;
        bool woke = false;
        Port.SetReceiveWake([&] { woke = true; });
        (board.*c.End)();
        ASSERT_TRUE(RunUntil([&] { return woke; })) << c.Name;
        Platform.Messages.clear();
        if (c.Writes)
            Link.SerialWrite("late");
        else
            Link.SerialReadAvailable();
        EXPECT_FALSE(Link.Connected()) << c.Name;
        EXPECT_EQ(Platform.Messages, std::vector<std::string>{c.Message + (": tcp://" + At(board.Port()))}) << c.Name;
        Port.SetReceiveWake({});
    }
}

TEST_F(NetworkLink, AMalformedAddressOrSettingsTextFailsAtOnceSayingWhy)
{
    Link.Open("tcp://lab-pi", GoodSettings);
    EXPECT_FALSE(Link.Opening());
    Link.Open("tcp://lab-pi:4000", "baud=fast");
    EXPECT_FALSE(Link.Opening());
    EXPECT_EQ(Platform.Messages,
              (std::vector<std::string>{"Serial I/O error: connect failed\r(22)  no port number: tcp://lab-pi",
                                        "Serial I/O error: connect failed\r(22)  line settings it cannot read: "
                                        "tcp://lab-pi:4000"}));
}

// A server of the test's own that speaks just enough RFC 2217: it agrees to
// the option, answers the baud with another and nothing else, and sends a
// subnegotiation without end before its data.
TEST_F(NetworkLink, WhatAServerAnsweredOtherwiseOrNotAtAllIsInTheNotes)
{
    TcpBoard server;
    ASSERT_TRUE(Open("rfc2217://" + At(server.Port())));
    const auto bytes = [](std::initializer_list<int> values) {
        std::string text;
        for (const int value : values)
            text.push_back(static_cast<char>(value));
        return text;
    };
    server.Send(bytes({255, 253, 44, 255, 250, 44, 101, 0, 0, 0xe1, 0, 255, 240}));
    ASSERT_TRUE(RunUntil([&] {
        Link.SerialReadAvailable();
        return AnySettingDiffers(Port.ServerAnswers());
    }));
    EXPECT_EQ(Link.LineNotes(), "the server answered 115200 baud with 57600 baud\nwaiting for the server's answers");
    Platform.Advance(SerialLink::AnswerBoundMs);
    EXPECT_EQ(Link.LineNotes(), "the server answered 115200 baud with 57600 baud\n"
                                "the server has not answered 8 data bits, no parity, 1 stop bit, no flow control");

    server.Send(bytes({255, 250, 44}) + std::string(100000, 'x') + bytes({255, 240}) + "after");
    EXPECT_EQ(Receive(5), "after");
    EXPECT_NE(Link.LineNotes().find("1 subnegotiation dropped"), std::string::npos) << Link.LineNotes();
    EXPECT_TRUE(Link.Connected());
    EXPECT_TRUE(Platform.Messages.empty());
}

// DTR and RTS cross an RFC 2217 line as SET-CONTROL, to a server of the
// test's own: as the settings ask once the option is agreed, then at each
// toggle, never RTS while the RTS/CTS handshake drives it.
TEST_F(NetworkLink, TheModemLinesGoToAnRfc2217Server)
{
    const auto control = [](int value) { return std::string{'\xff', '\xfa', 44, 5, static_cast<char>(value), '\xff', '\xf0'}; };
    const auto answer = [&](int value) {
        std::string sub = control(value);
        sub[3] = 105;
        return sub;
    };
    const std::string agree{'\xff', '\xfd', 44};
    const struct {
        const char* Settings;
        std::vector<int> AtAgreement;   // SET-CONTROL values after the line settings
        const char* Lines;
        bool RtsToggles;
    } cases[] = {
        {"baud=115200 parity=n data=8 stop=1 dtr=off rts=on", {9, 11}, "DTR off, RTS on", true},
        {"baud=115200 parity=n data=8 stop=1", {7, 10}, "DTR on, RTS on", true},
        {"baud=115200 parity=n data=8 stop=1 octs=on rts=hs dtr=on", {8}, "DTR on, RTS handshake", false},
    };
    for (const auto& c : cases) {
        TcpBoard server;
        ASSERT_TRUE(Open("rfc2217://" + At(server.Port()), c.Settings)) << c.Settings;
        EXPECT_EQ(Link.ModemLinesText(), c.Lines);
        ASSERT_TRUE(RunUntil([&] { return server.HasClient(); }));
        server.Send(agree);
        std::string sets;
        for (const int value : c.AtAgreement)
            sets += control(value);
        ASSERT_TRUE(RunUntil([&] {
            Link.SerialReadAvailable();
            return server.Received().find(sets) != std::string::npos;
        })) << c.Settings;
        const std::size_t before = server.Received().size();

        ASSERT_TRUE(Link.ToggleModemLine(ModemLine::Dtr));
        EXPECT_EQ(Link.ToggleModemLine(ModemLine::Rts), c.RtsToggles);
        Link.SerialWrite("x");
        ASSERT_TRUE(RunUntil([&] { return server.Received().back() == 'x'; }));
        const int dtrAfter = Link.ModemLineOn(ModemLine::Dtr) ? 8 : 9;
        const std::string toggles = control(dtrAfter) + (c.RtsToggles ? control(Link.ModemLineOn(ModemLine::Rts) ? 11 : 12) : "");
        EXPECT_EQ(server.Received().substr(before), toggles + "x") << c.Settings;
        for (const int rts : {10, 11, 12}) {
            if (!c.RtsToggles) {
                EXPECT_EQ(server.Received().find(control(rts)), std::string::npos) << rts;
            }
        }
        Link.SerialClose();
    }

    // The answers show in the notes: the server set what it was asked for, or
    // answered with another state.
    TcpBoard server;
    ASSERT_TRUE(Open("rfc2217://" + At(server.Port()), GoodSettings + " dtr=off rts=off"));
    ASSERT_TRUE(RunUntil([&] { return server.HasClient(); }));
    server.Send(agree + answer(9) + answer(11));
    ASSERT_TRUE(RunUntil([&] {
        Link.SerialReadAvailable();
        return Port.ServerAnswers()[ModemSignal::Rts].State == AnswerState::Differs;
    }));
    EXPECT_EQ(Link.LineNotes(), "the server set DTR off\nthe server answered RTS off with RTS on\n"
                                "waiting for the server's answers");
    EXPECT_EQ(Link.ModemLinesText(), "DTR off, RTS off");
    // A toggle starts from what the server answered.
    ASSERT_TRUE(Link.ToggleModemLine(ModemLine::Rts));
    EXPECT_EQ(Link.ModemLinesText(), "DTR off, RTS off");
    EXPECT_TRUE(Link.Connected());
    EXPECT_TRUE(Platform.Messages.empty());
}

// RFC 2217 against gensiot serving a pseudo-terminal the test owns.
class NetworkLinkToGensiot : public NetworkLink {
protected:
    void SetUp() override
    {
        const std::string program = GensiotServer::Program();
        if (program.empty())
            GTEST_SKIP() << "gensiot is not installed (scripts/install-deps installs gensio-bin)";
        Serve();
        ASSERT_NE(Server->Port(), 0) << "gensiot did not listen: " << Server->Output();
    }

    // gensiot takes one connection: a new one for each. The line starts at
    // another baud, with two stop bits and both kinds of flow control, so
    // that each setting sent shows.
    void Serve()
    {
        Server.reset();
        Server = std::make_unique<GensiotServer>(GensiotServer::Program(),
                                                 "serialdev," + Device.SlavePath() + ",115200n82,rtscts,xonxoff",
                                                 "telnet(rfc2217),tcp,localhost,0");
        Address = "rfc2217://" + At(Server->Port());
    }

    // The answers come among the data, and are taken as the pump reads.
    bool AllAnswered()
    {
        return RunUntil([&] {
            Link.SerialReadAvailable();
            return AllSettingsConfirmed(Port.ServerAnswers()) || AnySettingDiffers(Port.ServerAnswers());
        });
    }

    // The questions for the modem lines' states, which go after the settings.
    bool QuestionsAnswered()
    {
        return RunUntil([&] {
            Link.SerialReadAvailable();
            const ComPortStatus& answers = Port.ServerAnswers();
            return std::all_of(answers.Signals.begin(), answers.Signals.end(), [](const SettingStatus& signal) {
                const bool question = signal.Requested == ComPort::ControlDtrState
                    || signal.Requested == ComPort::ControlRtsState;
                return !question || signal.State == AnswerState::Confirmed;
            });
        });
    }

    bool BreakAnswers(std::uint32_t count)
    {
        return RunUntil([&] {
            Link.SerialReadAvailable();
            return Port.ServerAnswers().BreakAnswers == count;
        });
    }

    std::string DeviceReceives(std::size_t count)
    {
        std::string received;
        RunUntil([&] {
            received += Device.Receive(1ms);
            return received.size() >= count;
        });
        return received;
    }

    PseudoTerminal Device;
    std::unique_ptr<GensiotServer> Server;
    std::string Address;
};

TEST_F(NetworkLinkToGensiot, SetsTheBaudAndTheFrameOfTheLineItServes)
{
    const struct {
        std::string Settings;
        unsigned Speed;
        bool TwoStopBits;
        bool HardwareFlow;
        bool SoftwareFlow;
        const char* Notes;
    } cases[] = {
        {"baud=57600 parity=n data=8 stop=1", 57600, false, false, false,
         "the server set 57600 baud, 8 data bits, no parity, 1 stop bit, no flow control\nthe server cannot tell DTR or RTS"},
        {"baud=9600 parity=n data=8 stop=2 octs=on rts=hs", 9600, true, true, false,
         "the server set 9600 baud, 8 data bits, no parity, 2 stop bits, RTS/CTS\nthe server cannot tell DTR"},
        {"baud=1200 parity=n data=8 stop=1 xon=on", 1200, false, false, true,
         "the server set 1200 baud, 8 data bits, no parity, 1 stop bit, XON/XOFF\nthe server cannot tell DTR or RTS"},
    };
    for (const auto& c : cases) {
        Serve();
        ASSERT_TRUE(Open(Address, c.Settings)) << c.Settings;
        ASSERT_TRUE(AllAnswered()) << c.Settings;
        ASSERT_TRUE(QuestionsAnswered()) << c.Settings;
        EXPECT_EQ(Link.LineNotes(), c.Notes);
        const TerminalLine line = Device.Line();
        EXPECT_EQ(line.Speed, c.Speed) << c.Settings;
        EXPECT_EQ(line.TwoStopBits, c.TwoStopBits) << c.Settings;
        EXPECT_EQ(line.HardwareFlow, c.HardwareFlow) << c.Settings;
        EXPECT_EQ(line.SoftwareFlow, c.SoftwareFlow) << c.Settings;
        Link.SerialClose();
    }
}

TEST_F(NetworkLinkToGensiot, CarriesEveryByteValueBothWays)
{
    ASSERT_TRUE(Open(Address));
    ASSERT_TRUE(AllAnswered());
    const std::string all = EveryByteValue() + EveryByteValue();
    Link.SerialWrite(all);
    EXPECT_EQ(DeviceReceives(all.size()), all);
    std::string_view rest = all;
    while (!rest.empty() && Device.WaitUntilWritable(WaitLimit))
        rest.remove_prefix(Device.SendSome(rest));
    EXPECT_EQ(Receive(all.size()), all);
    EXPECT_TRUE(Platform.Messages.empty());
}

TEST_F(NetworkLinkToGensiot, ABreakGoesOnAndOffAtTheServer)
{
    ASSERT_TRUE(Open(Address));
    ASSERT_TRUE(AllAnswered());
    // A pseudo-terminal cannot carry a break: what shows is that the server
    // took both requests and answered each.
    Link.SerialSetBreak();
    ASSERT_TRUE(BreakAnswers(1));
    Link.SerialClearBreak();
    ASSERT_TRUE(BreakAnswers(2));
    EXPECT_TRUE(Link.Connected());
    Link.SerialWrite("after");
    EXPECT_EQ(DeviceReceives(5), "after");
}

// A pseudo-terminal has no modem lines: gensiot takes DTR and RTS and
// answers neither a change nor the question for a state with one. What
// shows is that the requests go and the line carries on.
TEST_F(NetworkLinkToGensiot, TakesTheModemLinesWithoutAnsweringThem)
{
    ASSERT_TRUE(Open(Address, GoodSettings + " dtr=off"));
    ASSERT_TRUE(AllAnswered());
    ASSERT_TRUE(QuestionsAnswered());
    const std::string set = "the server set 115200 baud, 8 data bits, no parity, 1 stop bit, no flow control\n";
    EXPECT_EQ(Link.LineNotes(), set + "the server cannot tell RTS\nwaiting for the server's answers");
    Platform.Advance(SerialLink::AnswerBoundMs);
    EXPECT_EQ(Link.LineNotes(), set + "the server cannot tell RTS\nthe server has not answered DTR off");

    ASSERT_TRUE(Link.ToggleModemLine(ModemLine::Dtr));
    ASSERT_TRUE(Link.ToggleModemLine(ModemLine::Rts));
    EXPECT_EQ(Link.ModemLinesText(), "DTR on, RTS off");
    // The server has its time again after a change.
    EXPECT_EQ(Link.LineNotes(), set + "waiting for the server's answers");
    Link.SerialWrite("after");
    EXPECT_EQ(DeviceReceives(5), "after");
    EXPECT_TRUE(Link.Connected());
    EXPECT_TRUE(Platform.Messages.empty());
}

TEST_F(NetworkLinkToGensiot, AServerThatEndsDropsTheLine)
{
    ASSERT_TRUE(Open(Address));
    ASSERT_TRUE(AllAnswered());
    Server.reset();
    Receive(1);
    EXPECT_FALSE(Link.Connected());
    EXPECT_EQ(Platform.Messages,
              std::vector<std::string>{"Serial I/O error: recv failed\rConnection closed by the server: " + Address});
}

} // namespace
