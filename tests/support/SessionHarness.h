#pragma once

#include "support/FakePlatform.h"
#include "support/FakeSerialPort.h"
#include "support/ScreenText.h"
#include "terminal/KeyMapping.h"
#include "terminal/Session.h"

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A session on a fake port and a fake clock, connected unless told otherwise,
// with the window's part played as the window plays it: what the session's
// calls return is carried out once they have returned, the messages shown
// into Platform.Messages, the connect prompt answered from Answers.
struct SessionHarness {
    FakePlatform Platform;
    FakeSerialPort Port;
    Session Terminal{Platform, Port};
    // The prompt's answers in turn, nothing for Cancel (also once they run
    // out), and the answer each prompt held.
    std::deque<std::optional<std::string>> Answers;
    std::vector<std::string> Offered;

    explicit SessionHarness(bool connect = true)
    {
        if (connect)
            Connect();
    }

    void Connect() { CarryOut(Terminal.Connect("ttyFAKE:115200")); }

    // What the window does with an outcome.
    void CarryOut(Outcome next)
    {
        for (;;) {
            if (next.What == Outcome::Kind::Failure)
                Platform.ShowMessage(next.Text);
            if (!next.Ask)
                return;
            Offered.push_back(*next.Ask);
            std::optional<std::string> answer;
            if (!Answers.empty()) {
                answer = Answers.front();
                Answers.pop_front();
            }
            next = Terminal.Answered(answer);
        }
    }

    // The user's CONNECT or DISCONNECT.
    void Toggle() { CarryOut(Terminal.ToggleConnection()); }
    // A pump tick, and the port's wake.
    void Tick() { CarryOut(Terminal.Tick()); }
    void Received() { CarryOut(Terminal.Received()); }

    // The device sends bytes, then a pump tick runs.
    void DeviceSends(std::string_view bytes)
    {
        Port.Incoming.emplace_back(bytes);
        Tick();
    }

    // Pump ticks over ms of silence, one every pump interval.
    void QuietTicks(int count)
    {
        for (int i = 0; i < count; ++i) {
            Platform.Advance(Pump::PumpIntervalMs);
            Tick();
        }
    }

    bool Connected() const { return Terminal.Parts().Link.Connected(); }
    std::string Row(int row) const { return RowText(Terminal.Parts().Screen, row); }
};
