// The codec against the real RFC 2217 server of the stack ser2net serves
// with: gensiot serving a pseudo-terminal the test owns, on localhost.

#include "LoopbackConnection.h"

#include "network/TelnetCodec.h"
#include "network/TelnetData.h"
#include "support/ByteValues.h"
#include "support/GensiotServer.h"
#include "support/PseudoTerminal.h"
#include "support/ServerAnswers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

namespace {

using namespace std::chrono_literals;

// Only a bound for a fault: each wait ends as soon as its bytes are there.
constexpr auto WaitLimit = 10s;

constexpr std::uint32_t AskedBaud = 57600;

class GensiotRfc2217 : public testing::Test {
protected:
    void SetUp() override
    {
        const std::string program = GensiotServer::Program();
        if (program.empty())
            GTEST_SKIP() << "gensiot is not installed (scripts/install-deps installs gensio-bin)";
        // The line starts at another baud, with two stop bits and both kinds
        // of flow control, so that each setting the codec sends shows.
        Server = std::make_unique<GensiotServer>(program, "serialdev," + Device.SlavePath() + ",115200n82,rtscts,xonxoff",
                                                 "telnet(rfc2217),tcp,localhost,0");
        ASSERT_NE(Server->Port(), 0) << "gensiot did not listen: " << Server->Output();
        Connection = std::make_unique<LoopbackConnection>(Server->Port());
        ASSERT_TRUE(Connection->Connected());
        std::string opening;
        Codec.Open({AskedBaud}, opening);
        Connection->Send(opening);
        ASSERT_TRUE(PumpUntil([&] { return AllSettingsConfirmed(Codec.ComPort()) || AnySettingDiffers(Codec.ComPort()); }))
            << "the server did not answer every line setting";
    }

    // Moves the server's bytes through the codec, and its answers back, until done() holds.
    bool PumpUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + WaitLimit;
        while (!done()) {
            if (!Connection->Connected() || std::chrono::steady_clock::now() > deadline)
                return false;
            std::string answers;
            Codec.Feed(Connection->Receive(100ms), Data, answers);
            Connection->Send(answers);
        }
        return true;
    }

    void SendData(std::string_view data)
    {
        std::string wire;
        EncodeTelnetData(data, wire);
        Connection->Send(wire);
    }

    bool SendBreak(bool on)
    {
        std::string request;
        const bool sent = Codec.SetBreak(on, request);
        Connection->Send(request);
        return sent;
    }

    std::string DeviceReceives(std::size_t count)
    {
        const auto deadline = std::chrono::steady_clock::now() + WaitLimit;
        std::string received;
        while (received.size() < count && std::chrono::steady_clock::now() < deadline)
            received += Device.Receive(100ms);
        return received;
    }

    PseudoTerminal Device;
    std::unique_ptr<GensiotServer> Server;
    std::unique_ptr<LoopbackConnection> Connection;
    TelnetCodec Codec;
    std::string Data;
};

TEST_F(GensiotRfc2217, SetsTheLineItServes)
{
    EXPECT_TRUE(AllSettingsConfirmed(Codec.ComPort()));
    EXPECT_TRUE(Codec.Options().Enabled(OptionSide::Server, 0));
    EXPECT_TRUE(Codec.Options().Enabled(OptionSide::Client, 0));
    const TerminalLine line = Device.Line();
    EXPECT_EQ(line.Speed, AskedBaud);
    EXPECT_FALSE(line.TwoStopBits);
    EXPECT_FALSE(line.HardwareFlow);
    EXPECT_FALSE(line.SoftwareFlow);
    // A pseudo-terminal keeps 8 data bits without parity whatever it is told
    // (the kernel's pty driver clears both), so the server's answers are all
    // that shows of these two.
    EXPECT_EQ(line.DataBits, 8);
    EXPECT_FALSE(line.ParityOn);
}

TEST_F(GensiotRfc2217, CarriesEveryByteValueBothWays)
{
    const std::string all = EveryByteValue() + EveryByteValue();
    SendData(all);
    EXPECT_EQ(DeviceReceives(all.size()), all);

    std::string_view rest = all;
    while (!rest.empty() && Device.WaitUntilWritable(WaitLimit))
        rest.remove_prefix(Device.SendSome(rest));
    ASSERT_TRUE(PumpUntil([&] { return Data.size() >= all.size(); }));
    EXPECT_EQ(Data, all);
}

TEST_F(GensiotRfc2217, AnswersTheBreak)
{
    // A pseudo-terminal cannot carry a break; what shows is that the server
    // took both requests and answered each.
    ASSERT_TRUE(SendBreak(true));
    ASSERT_TRUE(PumpUntil([&] { return Codec.ComPort().BreakAnswers == 1; }));
    ASSERT_TRUE(SendBreak(false));
    ASSERT_TRUE(PumpUntil([&] { return Codec.ComPort().BreakAnswers == 2; }));
    EXPECT_TRUE(AllSettingsConfirmed(Codec.ComPort()));
    EXPECT_TRUE(Connection->Connected());
}

} // namespace
