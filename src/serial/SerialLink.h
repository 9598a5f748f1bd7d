#pragma once

#include "serial/LineTap.h"
#include "serial/ModemLineControl.h"
#include "serial/SerialPort.h"
#include "services/PlatformServices.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

// The terminal's one serial line: opens a port, reads what it has received,
// writes text, sets and clears a break, sets the modem lines, and closes.
// Every failure becomes a message, "Serial I/O error: <step> failed" (or "
// exception"), after which the line counts as closed; the link shows none
// itself, but hands each to its caller, so that nothing modal runs inside a
// read or a write. The steps of an open are the port's own (SerialPort::Open).
//
// The busy flags make a read or write that starts while another is under
// way (from a failure's handler) return at once.
class SerialLink {
public:
    // What every failure message starts with.
    static constexpr std::string_view MessagePrefix = "Serial I/O error: ";
    static constexpr std::size_t ReadAheadBytes = 4096;

    SerialLink(SerialPort& port, PlatformServices& platform);
    SerialLink(const SerialLink&) = delete;
    SerialLink& operator=(const SerialLink&) = delete;

    // Opens portName ("ttyUSB0" for /dev/ttyUSB0, or a path, used whole, or
    // a network address, "tcp://host:4000", as the port reads names) with
    // settings such as "baud=115200 parity=n data=8 stop=1" (ApplySettingsText
    // has every key), which the port lays over the line and whose modem
    // lines it sets. A connection still open, or an open still under way, is
    // given up first. Success shows in Connected. Hands back the failure
    // message, which names the step, and where the system said why, its
    // code, its text and the device; empty when the port opened or its open
    // goes on in the event loop (Opening, which ContinueOpen ends). A port
    // without modem lines still opens, and says so.
    std::string SerialOpen(const std::string& portName, const std::string& settings);

    // An open that goes on in the event loop (a board on the network: the
    // name looked up, the connection made) is given up past this, so that a
    // dead host does not hold the line; it fails as "CreateFile" with the
    // reason "Connection timed out".
    static constexpr std::uint32_t OpenBoundMs = 5000;

    // Whether an open goes on: neither connected nor closed yet.
    bool Opening() const { return IsOpening; }

    // Every pump tick and at the port's wake: ends an open that goes on once
    // the port has connected or failed, or OpenBoundMs have passed, and tells
    // how through the open-finished handler. Nothing otherwise.
    void ContinueOpen()
    {
        if (IsOpening)
            FinishOpen();
    }

    // An open that ended later hands the handler its failure message, or
    // empty once the line is open.
    using OpenFinishedHandler = std::function<void(const std::string& failure)>;
    void OnOpenFinished(OpenFinishedHandler handler) { OpenFinished = std::move(handler); }

    // Whether the device that portName names is there now; nothing is opened.
    bool PortPresent(const std::string& portName) const;

    // A failed read or write closes the line, then hands the handler its
    // message.
    using LineLostHandler = std::function<void(const std::string& message)>;
    void OnLineLost(LineLostHandler handler) { LineLost = std::move(handler); }

    // Up to `most` of the received bytes that are waiting, in the order they
    // came; the rest wait for the next call. Empty when none is waiting, the
    // line is closed, or a read is already in progress. Valid until the next
    // read.
    std::string_view SerialReadAvailable(std::size_t most = ReadAheadBytes);

    // Puts the last count bytes that SerialReadAvailable gave back in front
    // of the bytes waiting, for a reader that stopped before their end.
    void SerialUnread(std::size_t count) { ReadNext -= std::min(count, ReadNext); }

    // Hands all of text to the port; nothing while closed or while a write is
    // in progress.
    void SerialWrite(std::string_view text);

    void SerialClose();
    void SerialSetBreak();
    void SerialClearBreak();

    // What has been written but not yet taken by the device.
    std::size_t QueuedOutput() const { return IsConnected ? Port.QueuedOutput() : 0; }

    // Whether bytes read from the port are still held here, undelivered: the
    // port does not know of them, so it will not wake anybody for them.
    bool HoldsReceived() const { return ReadNext != ReadEnd; }

    // Whether the open port has modem lines: false while closed and for a
    // port without them (a pseudo-terminal).
    bool HasModemLines() const { return IsConnected && Modem.Present(); }

    // The state of DTR or RTS, while HasModemLines.
    bool ModemLineOn(ModemLine line) const { return Modem.On(line); }

    // Raises (on) or lowers DTR or RTS while connected: a board resets on one
    // of them (an Arduino on DTR, an ESP32 on RTS). False, with nothing
    // changed, while closed, without modem lines, for RTS while RTS/CTS flow
    // control drives it, or when the port refuses; the line carries on.
    bool SetModemLine(ModemLine line, bool on);
    bool ToggleModemLine(ModemLine line);

    // "DTR on, RTS off"; "DTR on, RTS handshake" while RTS/CTS flow control
    // drives RTS; "no modem lines". Empty while closed.
    std::string ModemLinesText() const;
    // Asks the port for the modem lines again: true when they changed since
    // last known, as a network server's answers change them.
    bool RereadModemLines();

    // The port as it was named and the settings in force: "ttyUSB0 115200
    // 8N1", with the flow control unless none: "ttyUSB0 115200 7E1 rtscts".
    // Empty while closed.
    std::string LineSummary() const;

    // What the port tells of the line beyond LineSummary, one remark a line:
    // for a network line its kind and what its server answered; once the
    // server has had AnswerBoundMs since the open, or since the last change
    // of a modem line, what is still unanswered is told as not answered.
    // Empty while closed and for a local device.
    std::string LineNotes() const;
    static constexpr std::uint32_t AnswerBoundMs = 3000;

    // The settings in force, while connected.
    const LineSettings& LineInForce() const { return InForce; }
    // The port as it was named at the last open.
    const std::string& PortAsNamed() const { return PortName; }

    // Sets the open line to settings without closing it, where the port
    // can (SerialPort::ChangeLine): false where it cannot or while closed,
    // and the line is to be opened anew for them.
    bool ChangeLine(const LineSettings& settings);

    // Who watches what crosses the line: each read as the port delivered it,
    // each write as the port took it.
    LineTap& Tap() { return Watchers; }
    const LineTap& Tap() const { return Watchers; }

    bool Connected() const { return IsConnected; }
    bool ReadBusy() const { return IsReading; }
    bool WriteBusy() const { return IsWriting; }

private:
    // The line opens, goes on opening, or is closed again with the failure
    // message.
    std::string Conclude(const PortStatus& status);
    void FinishOpen();
    // Fills the read-ahead from the port: false when nothing came.
    bool ReadFromPort();
    // Runs one read or write; a failure closes the line, then is told.
    template <typename Operation>
    bool Transfer(std::string_view step, Operation operation);
    void SetBreak(bool on);
    template <typename Change>
    bool ChangeModemLine(Change change);
    void ClosePort();

    SerialPort& Port;
    PlatformServices& Platform;
    LineLostHandler LineLost;
    OpenFinishedHandler OpenFinished;
    ModemLineControl Modem{Port};
    LineTap Watchers;
    std::string PortName;   // as the user named it
    std::string Path;       // as the port names it
    std::string_view OpeningStep;   // the step an open that goes on is in
    LineSettings InForce;
    std::uint32_t OpenStart = 0;
    std::uint32_t AskedAt = 0;   // the open, or the last change of a modem line
    bool IsOpening = false;
    bool IsConnected = false;
    bool IsReading = false;
    bool IsWriting = false;
    std::array<std::uint8_t, ReadAheadBytes> ReadAhead{};
    std::size_t ReadNext = 0;
    std::size_t ReadEnd = 0;
};
