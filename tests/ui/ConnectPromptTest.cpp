#include "serial/QtSerialPort.h"
#include "support/FakePlatform.h"
#include "support/PseudoTerminal.h"
#include "support/QtWidgetsTestApplication.h"
#include "terminal/Session.h"
#include "ui/ConnectPrompt.h"
#include "ui/QtUserDialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

struct FakePorts : PortEnumerator {
    std::vector<DetectedPort> Ports;
    std::vector<DetectedPort> AvailablePorts() override { return Ports; }
};

// Runs action on the prompt once it is up, then presses OK.
void AnswerPromptWith(const std::function<void(ConnectPrompt&)>& action)
{
    QTimer::singleShot(0, [action] {
        auto* prompt = qobject_cast<ConnectPrompt*>(QApplication::activeModalWidget());
        ASSERT_NE(prompt, nullptr);
        action(*prompt);
        prompt->accept();
    });
}

TEST(ConnectPrompt, ListsTheDetectedPortsWithTheirDetails)
{
    QtWidgetsTestApplication application;
    const std::vector<PortChoice> choices = {{"ttyACM0:9600", "Pico (Raspberry Pi) 2e8a:000a"},
                                             {"ttyUSB0:9600", "CH340 1a86:7523"}};
    ConnectPrompt prompt(QStringLiteral("ttyS0:9600"), choices, nullptr);
    EXPECT_EQ(prompt.windowTitle(), QStringLiteral("CONNECT"));
    ASSERT_NE(prompt.Choices(), nullptr);
    QAbstractItemModel* model = prompt.Choices()->model();
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->index(1, 0).data().toString(), QStringLiteral("ttyUSB0:9600"));
    EXPECT_EQ(model->index(1, 1).data().toString(), QStringLiteral("CH340 1a86:7523"));
    EXPECT_EQ(prompt.Answer(), QStringLiteral("ttyS0:9600"));
    EXPECT_EQ(prompt.AnswerEdit()->selectedText(), QStringLiteral("ttyS0:9600"));
    prompt.Choices()->setCurrentIndex(1);
    EXPECT_EQ(prompt.Answer(), QStringLiteral("ttyUSB0:9600"));
}

TEST(ConnectPrompt, WithoutPortsItIsThePlainEditLine)
{
    QtWidgetsTestApplication application;
    ConnectPrompt prompt(QStringLiteral("last:1200"), {}, nullptr);
    EXPECT_EQ(prompt.Choices(), nullptr);
    EXPECT_EQ(prompt.AnswerEdit()->selectedText(), QStringLiteral("last:1200"));
    EXPECT_EQ(prompt.AnswerEdit()->maxLength(), 255);
}

TEST(ConnectPrompt, ChoosingADetectedPortOpensIt)
{
    QtWidgetsTestApplication application;
    PseudoTerminal device;
    FakePorts ports;
    ports.Ports = {{"ttyNOTHERE", "elsewhere", "", std::nullopt, std::nullopt},
                   {device.SlavePath(), "simulated board", "", 0x2e8a, 0x0005}};
    QtUserDialogs dialogs(nullptr, ports);
    FakePlatform platform;
    QtSerialPort port;
    Session session(platform, port);
    AnswerPromptWith([](ConnectPrompt& prompt) { prompt.Choices()->setCurrentIndex(1); });
    session.ToggleConnection([&](const std::string& current) { return dialogs.AskPortSpec(current); });
    EXPECT_TRUE(session.Link().Connected()) << (platform.Messages.empty() ? "" : platform.Messages.back());
    EXPECT_EQ(session.PortSpec(), device.SlavePath() + ":115200");
}

TEST(ConnectPrompt, TypedAnswerWorksAsBefore)
{
    QtWidgetsTestApplication application;
    PseudoTerminal device;
    FakePorts noPorts;
    QtUserDialogs dialogs(nullptr, noPorts);
    AnswerPromptWith([&](ConnectPrompt& prompt) {
        EXPECT_EQ(prompt.Choices(), nullptr);
        prompt.AnswerEdit()->setText(QString::fromStdString(device.SlavePath() + ":250000"));
    });
    EXPECT_EQ(dialogs.AskPortSpec("old:1"), device.SlavePath() + ":250000");
}

} // namespace
