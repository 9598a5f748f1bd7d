#pragma once

#include "serial/SerialPort.h"
#include "services/QuietPlatform.h"
#include "terminal/Session.h"

#include <QImage>

#include <string>
#include <string_view>

// A port with no device behind it: nothing opens.
class NoSerialPort final : public SerialPort {
public:
    PortOpening Open(const ConnectTarget& target) override { return {NoDevice().In("open"), target.Port, {}}; }
    PortStatus Read(std::span<std::uint8_t>, std::size_t& count) override
    {
        count = 0;
        return NoDevice();
    }
    PortStatus Write(std::string_view) override { return NoDevice(); }
    PortStatus SetBreak(bool) override { return NoDevice(); }
    void Close() override {}

private:
    static PortStatus NoDevice();
};

// The terminal's session without a line or a window: received bytes go in
// through the same pipeline the pump feeds, and the screen comes out as an
// image or as text.
class HeadlessSession {
public:
    HeadlessSession() = default;
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    // Bytes as the device sent them, in pieces of any size. Answers to the
    // device (the ACK for ENQ) have no line to go to and are dropped.
    void Feed(std::string_view bytes);

    // The text screen with the graphics layer over it.
    QImage ScreenImage() const;

    // The 24 rows as plain text (PlainScreenText).
    std::string ScreenText() const;

    Session& Terminal() { return Term; }

private:
    QuietPlatform Platform;
    NoSerialPort Port;
    Session Term{Platform, Port};
};
