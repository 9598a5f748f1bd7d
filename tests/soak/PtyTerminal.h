#pragma once

#include "support/PseudoTerminal.h"

#include "serial/QtSerialPort.h"
#include "support/FakePlatform.h"
#include "terminal/Session.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// A session on the real QSerialPort whose device is a pseudo-terminal, on a
// fake clock that moves one pump interval per tick. Needs a QCoreApplication.
class PtyTerminal {
public:
    PtyTerminal();
    PtyTerminal(const PtyTerminal&) = delete;
    PtyTerminal& operator=(const PtyTerminal&) = delete;

    FakePlatform Platform;
    QtSerialPort Port;
    Session Terminal{Platform, Port};
    std::unique_ptr<PseudoTerminal> Device;

    // Opens the device's line at 115200 baud; true when connected.
    bool Connect();

    // One pump interval: a wait of up to an interval for bytes either way,
    // Qt's events run (QSerialPort hands its queued output to the device
    // there), the clock moves and the pump ticks. Beeps are not kept, so that
    // the record does not grow over a long run.
    void Tick();

    // The device sends all of bytes, the terminal ticking whenever the line is
    // full and at the end until it has read them all, and reads what the
    // terminal answers into `answers`. afterTick runs after every tick. False
    // if the line stalled.
    bool DeviceSends(std::string_view bytes, std::string& answers, const std::function<void()>& afterTick);

    // The device unplugs; ticks until the terminal notices, then a new device
    // is plugged in and connected. False if either did not happen.
    bool Replug();
};

// The number in the environment variable `name`, or `fallback` when it is not
// set: how long the soak runs.
std::size_t SoakSize(const char* name, std::size_t fallback);
