#pragma once

#include "support/FakePlatform.h"
#include "support/FakeSerialPort.h"
#include "support/ScreenText.h"
#include "terminal/KeyMapping.h"
#include "terminal/Session.h"

#include <string>
#include <string_view>

// A session on a fake port and a fake clock, connected unless told otherwise.
struct SessionHarness {
    FakePlatform Platform;
    FakeSerialPort Port;
    Session Terminal{Platform, Port};

    explicit SessionHarness(bool connect = true)
    {
        if (connect)
            Connect();
    }

    void Connect() { Terminal.Connect("ttyFAKE:115200"); }

    // The device sends bytes, then a pump tick runs.
    void DeviceSends(std::string_view bytes)
    {
        Port.Incoming.emplace_back(bytes);
        Terminal.Timer3Timer();
    }

    // Pump ticks over ms of silence, one every pump interval.
    void QuietTicks(int count)
    {
        for (int i = 0; i < count; ++i) {
            Platform.Advance(Pump::PumpIntervalMs);
            Terminal.Timer3Timer();
        }
    }

    std::string Row(int row) const { return RowText(Terminal.Screen(), row); }
};
