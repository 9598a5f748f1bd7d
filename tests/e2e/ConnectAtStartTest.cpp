// The program itself, started with QUILLMOOR_CONNECT: it connects without
// asking. The test is the device on a pseudo-terminal and knows the terminal
// is there when its ENQ is answered with ACK.

#include "support/PseudoTerminal.h"
#include "support/QtTestApplication.h"
#include "support/TempDirectory.h"

#include <QDeadlineTimer>
#include <QProcess>

#include <gtest/gtest.h>

#include <chrono>

namespace {

constexpr int WaitLimitMs = 20000;
constexpr char Enq = '\x05';
constexpr char Ack = '\x06';

TEST(ProgramStart, ConnectsToThePortNamedInTheEnvironmentWithoutAsking)
{
    QtTestApplication app;
    TempDirectory workDir;
    PseudoTerminal device;

    QProcess terminal;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QUILLMOOR_CONNECT"), QString::fromStdString(device.SlavePath() + ":115200"));
    terminal.setProcessEnvironment(environment);
    terminal.setWorkingDirectory(QString::fromStdString(workDir.Path().string()));
    terminal.setProcessChannelMode(QProcess::ForwardedChannels);
    terminal.start(QStringLiteral(QUILLMOOR_BINARY), {});
    ASSERT_TRUE(terminal.waitForStarted(WaitLimitMs));

    // Asks again and again until the answer comes: the terminal only hears
    // what arrives once it has opened the line.
    bool answered = false;
    const QDeadlineTimer deadline(WaitLimitMs);
    while (!answered && !deadline.hasExpired() && terminal.state() == QProcess::Running) {
        device.SendSome(std::string(1, Enq));
        answered = device.Receive(std::chrono::milliseconds(200)).find(Ack) != std::string::npos;
    }
    EXPECT_TRUE(answered);

    terminal.kill();
    terminal.waitForFinished(WaitLimitMs);
}

} // namespace
