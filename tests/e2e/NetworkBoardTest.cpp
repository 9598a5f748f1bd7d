// The program on a board on the network: gensiot (the stack ser2net serves
// with) serving a pseudo-terminal on localhost, over RFC 2217 and over raw
// TCP; the terminal is there when its ENQ is answered with ACK. With
// --reconnect a server that goes and comes back is connected to again.

#include "ProgramProcess.h"
#include "support/GensiotServer.h"
#include "support/PseudoTerminal.h"
#include "support/QtTestApplication.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class ProgramOnTheNetwork : public testing::Test {
protected:
    void SetUp() override
    {
        if (GensiotServer::Program().empty())
            GTEST_SKIP() << "gensiot is not installed (scripts/install-deps installs gensio-bin)";
    }

    // gensiot serving the device through accepter ("telnet(rfc2217),tcp," or "tcp,") on port, 0 for any.
    std::unique_ptr<GensiotServer> Serve(const std::string& accepter, int port = 0)
    {
        return std::make_unique<GensiotServer>(GensiotServer::Program(), "serialdev," + Device.SlavePath() + ",9600n81",
                                               accepter + "localhost," + std::to_string(port));
    }

    QtTestApplication App;
    TempDirectory WorkDir;
    PseudoTerminal Device;
};

TEST_F(ProgramOnTheNetwork, ConnectsAtStartOverRfc2217AndRawTcp)
{
    const struct {
        const char* Scheme;
        const char* Accepter;
        unsigned Speed;   // raw TCP sets nothing: the line keeps gensiot's 9600
    } cases[] = {
        {"rfc2217", "telnet(rfc2217),tcp,", 115200},
        {"tcp", "tcp,", 9600},
    };
    for (const auto& c : cases) {
        const auto server = Serve(c.Accepter);
        ASSERT_NE(server->Port(), 0) << server->Output();
        const std::string answer = std::string(c.Scheme) + "://127.0.0.1:" + std::to_string(server->Port()) + ":115200";
        ProgramProcess terminal({QString::fromStdString(answer)}, "", WorkDir.Path().string());
        ASSERT_TRUE(terminal.Started()) << answer;
        EXPECT_TRUE(terminal.AnswersEnquiriesFrom(Device)) << answer;
        EXPECT_TRUE(terminal.TakesIn(Device, "every byte \x01\x7f\xfe\xff")) << answer;
        EXPECT_EQ(Device.Line().Speed, c.Speed) << answer;
    }
}

TEST_F(ProgramOnTheNetwork, WithReconnectAServerThatComesBackIsConnectedToAgain)
{
    auto server = Serve("telnet(rfc2217),tcp,");
    const int port = server->Port();
    ASSERT_NE(port, 0) << server->Output();
    ProgramProcess terminal({QStringLiteral("--reconnect"),
                             QString::fromStdString("rfc2217://127.0.0.1:" + std::to_string(port) + ":115200")},
                            "", WorkDir.Path().string());
    ASSERT_TRUE(terminal.Started());
    ASSERT_TRUE(terminal.AnswersEnquiriesFrom(Device));

    // The server restarts on its port: the line drops, and the next try
    // (a second later) finds it back.
    server.reset();
    server = Serve("telnet(rfc2217),tcp,", port);
    ASSERT_EQ(server->Port(), port) << server->Output();
    EXPECT_TRUE(terminal.AnswersEnquiriesFrom(Device));
}

} // namespace
