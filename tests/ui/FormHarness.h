#pragma once

#include "serial/QtSerialPort.h"
#include "support/FakePlatform.h"
#include "support/PseudoTerminal.h"
#include "support/QtWidgetsTestApplication.h"
#include "support/ScreenText.h"
#include "ui/TForm1.h"

#include <QFrame>
#include <QTimer>

#include <deque>
#include <optional>
#include <string>

// Dialog answers the test chose beforehand.
struct FakeDialogs : UserDialogs {
    std::deque<std::optional<std::string>> PortAnswers;
    std::vector<std::string> PortOffers;
    std::optional<std::string> LogFile;
    std::optional<std::string> TextFile;
    std::optional<std::string> Clipboard;
    int LogAsked = 0;

    std::optional<std::string> AskPortSpec(const std::string& current) override
    {
        PortOffers.push_back(current);
        if (PortAnswers.empty())
            return std::nullopt;
        auto answer = PortAnswers.front();
        PortAnswers.pop_front();
        return answer;
    }
    std::optional<std::string> AskLogFile() override
    {
        ++LogAsked;
        return LogFile;
    }
    std::optional<std::string> AskTextFile() override { return TextFile; }
    std::optional<std::string> ClipboardText() override { return Clipboard; }
};

// The window offscreen on a fake clock; its timers are stopped so that the
// test runs every tick itself. The device is a pseudo-terminal.
struct FormHarness {
    QtWidgetsTestApplication Application;
    FakePlatform Platform;
    QtSerialPort Port;
    FakeDialogs Dialogs;
    PseudoTerminal Device;
    TForm1 Form{Platform, Port, Dialogs};

    FormHarness()
    {
        Form.Timer1->stop();
        Form.Timer2->stop();
        Form.Timer3->stop();
        Form.show();
    }

    Session& Terminal() { return Form.Terminal(); }

    void Connect()
    {
        Terminal().Link.SerialOpen(Device.SlavePath(), "baud=115200 parity=n data=8 stop=1");
    }

    // Connected and logging to a file, through the menu: what a close must end well.
    void ConnectAndLogTo(const std::string& path)
    {
        Connect();
        Dialogs.LogFile = path;
        Form.SpeedButton2Click();
    }

    std::string Row(int row) { return RowText(Terminal().Screen, row); }
};
