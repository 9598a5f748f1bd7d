#pragma once

#include "serial/SerialPort.h"

// The port a name is opened on: the network port for a network address
// ("tcp://...", "rfc2217://..."), the local one for every other name. The
// link keeps one port, and nothing above it learns which kind of line is
// behind it. Between opens, calls go to the port opened last.
class PortByAddress final : public SerialPort {
public:
    PortByAddress(SerialPort& local, SerialPort& network) : Local(local), Network(network) {}

    PortOpening Open(const ConnectTarget& target) override;
    PortStatus OpenProgress() override { return Active->OpenProgress(); }
    PortStatus SetModemLine(ModemLine line, bool on) override { return Active->SetModemLine(line, on); }
    PortStatus ReadModemLines(ModemLineStates& states) override { return Active->ReadModemLines(states); }
    PortStatus ChangeLine(const LineSettings& settings) override { return Active->ChangeLine(settings); }
    PortStatus Read(std::span<std::uint8_t> into, std::size_t& count) override { return Active->Read(into, count); }
    void SetReceiveWake(std::function<void()> wake) override;
    PortStatus Write(std::string_view bytes) override { return Active->Write(bytes); }
    PortStatus SetBreak(bool on) override { return Active->SetBreak(on); }
    std::size_t QueuedOutput() const override { return Active->QueuedOutput(); }
    void Close() override { Active->Close(); }
    bool Exists(const std::string& portName) const override { return For(portName).Exists(portName); }
    std::string LineNotes(bool answersOverdue) const override { return Active->LineNotes(answersOverdue); }

private:
    SerialPort& For(const std::string& portName) const;

    SerialPort& Local;
    SerialPort& Network;
    SerialPort* Active = &Local;
};
