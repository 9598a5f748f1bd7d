#pragma once

#include "serial/QtSerialPort.h"
#include "support/FakePlatform.h"
#include "support/PseudoTerminal.h"
#include "support/QtWidgetsTestApplication.h"
#include "support/ScreenText.h"
#include "ui/MenuPanel.h"
#include "ui/StatusLabels.h"
#include "ui/TForm1.h"

#include <QCoreApplication>
#include <QFrame>
#include <QTimer>

#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>

// Dialog answers the test chose beforehand.
struct FakeDialogs : UserDialogs {
    std::deque<std::optional<AnswerWithOptions>> PortAnswers;
    std::vector<std::string> PortOffers;
    std::optional<std::string> LogFile;
    std::optional<std::string> TextFile;
    std::optional<std::string> Clipboard;
    std::optional<std::string> CaptureFile;
    std::optional<std::string> PictureFile;
    std::optional<std::string> MonitorFile;
    std::deque<std::optional<std::string>> HexSends;
    std::deque<std::optional<LineChoice>> LineSettings;
    std::vector<LineChoice> SettingsOffers;
    int LogAsked = 0;
    // Runs while a file dialog or the hex send's prompt is open, as its own
    // event loop runs the timers.
    std::function<void()> WhileChoosing;

    std::optional<AnswerWithOptions> AskConnectAnswer(const std::string& current) override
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
        if (WhileChoosing)
            WhileChoosing();
        return LogFile;
    }
    std::optional<std::string> AskCaptureFile() override { return CaptureFile; }
    std::optional<std::string> AskPictureFile() override { return PictureFile; }
    std::optional<std::string> AskMonitorFile() override
    {
        if (WhileChoosing)
            WhileChoosing();
        return MonitorFile;
    }
    std::optional<std::string> AskHexSend() override
    {
        if (WhileChoosing)
            WhileChoosing();
        if (HexSends.empty())
            return std::nullopt;
        auto text = HexSends.front();
        HexSends.pop_front();
        return text;
    }
    std::optional<LineChoice> AskLineSettings(const LineChoice& current) override
    {
        SettingsOffers.push_back(current);
        if (LineSettings.empty())
            return std::nullopt;
        auto choice = LineSettings.front();
        LineSettings.pop_front();
        return choice;
    }
    std::optional<std::string> AskTextFile() override { return TextFile; }
    std::optional<std::string> ClipboardText() override { return Clipboard; }
};

// The window offscreen on a fake clock; its timers are stopped so that the
// test runs every tick itself, unless the test wants them. The device is a
// pseudo-terminal.
struct FormHarness {
    QtWidgetsTestApplication Application;
    FakePlatform Platform;
    QtSerialPort Port;
    FakeDialogs Dialogs;
    PseudoTerminal Device;
    TForm1 Form{Platform, Port, Dialogs};

    explicit FormHarness(bool holdTicks = true)
    {
        if (holdTicks)
            Form.HoldTicks();
        Form.show();
    }

    Session& Terminal() { return Form.Terminal(); }

    // What the window carries out once the event that asked has returned:
    // the events posted to it.
    void RunPosted() { QCoreApplication::sendPostedEvents(&Form); }

    void Connect()
    {
        Terminal().Connect(Device.SlavePath() + ":115200");
    }

    // Connected and logging to a file, through the menu: what a close must end well.
    void ConnectAndLogTo(const std::string& path)
    {
        Connect();
        Dialogs.LogFile = path;
        Form.SpeedButton2Click();
    }

    // What the window has sent the device so far: the bytes ahead of a
    // marker written now, which arrives behind them.
    std::string Sent()
    {
        const std::string marker = "\xff\xfe";
        Port.Write(marker);
        std::string received;
        while (received.find(marker) == std::string::npos) {
            const std::string chunk = Device.Receive(std::chrono::seconds(5));
            if (chunk.empty())
                return "(the marker never came)";
            received += chunk;
        }
        return received.substr(0, received.find(marker));
    }

    // Pump ticks, each once the device's bytes can be read, until done; false
    // if that never happens.
    bool TickUntil(const std::function<bool()>& done)
    {
        for (int tick = 0; tick < 50 && !done(); ++tick) {
            Device.WaitUntilTerminalCanRead(std::chrono::milliseconds(100));
            Form.Timer3Timer();
        }
        return done();
    }

    std::string Row(int row) { return RowText(Terminal().Parts().Screen, row); }
};
