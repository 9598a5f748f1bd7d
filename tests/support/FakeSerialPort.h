#pragma once

#include "network/NetworkAddress.h"
#include "serial/DevicePort.h"
#include "serial/LocalDevice.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

enum class PortStep {
    Open, OpenProgress, SetupBuffers, ReadSettings, ApplySettings, SetModemLine, ReadModemLines, SetTimeouts,
    Read, Write, SetBreak, Close,
};

// A device that records what it is asked. Each step succeeds unless the
// test makes it fail (Failures) or throw (Throws). An open that goes on, as
// a network port's does, is Failures[PortStep::Open] = InProgress(), and so
// is one whose failure names a step of its own (a socket's "connect"): the
// open then runs none of a device's steps, OpenProgress answers Progress,
// and once that is success the settings are applied as a network port sends
// them to its server.
class FakeSerialPort : public DevicePort {
public:
    std::map<PortStep, PortStatus> Failures;
    std::set<PortStep> Throws;
    std::map<PortStep, int> Calls;
    std::vector<PortStep> Sequence;        // every call, in order

    LineSettings Current;                  // what ReadSettings reports
    std::deque<std::string> Incoming;      // what each Read delivers, a chunk a call

    std::string OpenedPath;
    std::size_t InputBytes = 0;
    std::size_t OutputBytes = 0;
    LineSettings Applied;
    std::chrono::milliseconds ReadWait{-1};
    std::string Written;
    std::vector<bool> Breaks;
    bool HasModemLines = true;             // false: a pseudo-terminal's answers
    ModemLineStates Lines{true, true};     // raised by the open, as the system does
    std::vector<std::pair<ModemLine, bool>> LineChanges;
    bool IsOpen = false;
    bool DevicePresent = true;             // what Exists says
    mutable std::vector<std::string> ExistsAsked;
    std::size_t Queued = 0;                // what QueuedOutput reports
    std::function<void()> OnRead;          // runs at every read, e.g. to move a fake clock
    PortStatus Progress = PortStatus::InProgress();   // what OpenProgress answers
    std::string Notes;                     // what LineNotes says
    mutable std::vector<bool> NotesAsked;  // answersOverdue of each LineNotes
    std::function<void()> Wake;            // what SetReceiveWake was given
    bool ChangesInPlace = true;            // false: ChangeLine fails, as a port without it does

    // Looks the step up with find, as operator[] would insert an entry and could not be used in a
    // const method.
    int CallsOf(PortStep step) const
    {
        const auto found = Calls.find(step);
        return found == Calls.end() ? 0 : found->second;
    }

    PortOpening Open(const ConnectTarget& target) override
    {
        const auto opening = Failures.find(PortStep::Open);
        if (opening == Failures.end() || (!opening->second.Pending && opening->second.Step.empty())) {
            PortOpening done = DevicePort::Open(target);
            if (IsNetworkAddress(target.Port))
                done.Path = target.Port;   // a server is named as given, on every system
            return done;
        }
        OpenedPath = target.Port;
        PortOpening later{Outcome(PortStep::Open), target.Port, {}};
        if (!ApplySettingsText(target.Settings, later.Line))
            later.Status = PortStatus::WithoutReason().In("connect");
        LaterLine = later.Line;
        IsOpen = !later.Status.Failed();
        return later;
    }
    PortStatus OpenProgress() override
    {
        const PortStatus status = Outcome(PortStep::OpenProgress);
        if (status.Failed() || Progress.Pending || Progress.Failed())
            return status.Failed() ? status : Progress;
        Applied = LaterLine;
        return Outcome(PortStep::ApplySettings);
    }
    PortStatus OpenDevice(const std::string& path) override
    {
        OpenedPath = path;
        PortStatus status = Outcome(PortStep::Open);
        IsOpen = !status.Failed();
        return status;
    }
    PortStatus SetupBuffers(std::size_t inputBytes, std::size_t outputBytes) override
    {
        InputBytes = inputBytes;
        OutputBytes = outputBytes;
        return Outcome(PortStep::SetupBuffers);
    }
    PortStatus ReadSettings(LineSettings& settings) override
    {
        settings = Current;
        return Outcome(PortStep::ReadSettings);
    }
    PortStatus ApplySettings(const LineSettings& settings) override
    {
        Applied = settings;
        return Outcome(PortStep::ApplySettings);
    }
    PortStatus ChangeLine(const LineSettings& settings) override
    {
        return ChangesInPlace ? DevicePort::ChangeLine(settings) : SerialPort::ChangeLine(settings);
    }
    PortStatus SetModemLine(ModemLine line, bool on) override
    {
        PortStatus status = Outcome(PortStep::SetModemLine);
        if (!HasModemLines)
            return NoModemLines();
        if (!status.Failed()) {
            LineChanges.emplace_back(line, on);
            (line == ModemLine::Dtr ? Lines.Dtr : Lines.Rts) = on;
        }
        return status;
    }
    PortStatus ReadModemLines(ModemLineStates& states) override
    {
        PortStatus status = Outcome(PortStep::ReadModemLines);
        if (!HasModemLines)
            return NoModemLines();
        states = Lines;
        return status;
    }
    PortStatus SetTimeouts(std::chrono::milliseconds readWait) override
    {
        ReadWait = readWait;
        return Outcome(PortStep::SetTimeouts);
    }
    PortStatus Read(std::span<std::uint8_t> into, std::size_t& count) override
    {
        count = 0;
        if (OnRead)
            OnRead();
        PortStatus status = Outcome(PortStep::Read);
        if (status.Failed() || Incoming.empty())
            return status;
        std::string& chunk = Incoming.front();
        count = std::min(chunk.size(), into.size());
        std::memcpy(into.data(), chunk.data(), count);
        chunk.erase(0, count);
        if (chunk.empty())
            Incoming.pop_front();
        return status;
    }
    void SetReceiveWake(std::function<void()> wake) override { Wake = std::move(wake); }
    PortStatus Write(std::string_view bytes) override
    {
        PortStatus status = Outcome(PortStep::Write);
        if (!status.Failed())
            Written += bytes;
        return status;
    }
    PortStatus SetBreak(bool on) override
    {
        Breaks.push_back(on);
        return Outcome(PortStep::SetBreak);
    }
    std::size_t QueuedOutput() const override { return Queued; }
    void Close() override
    {
        IsOpen = false;
        Outcome(PortStep::Close);
    }
    bool Exists(const std::string& portName) const override
    {
        ExistsAsked.push_back(LocalDevicePath(portName));
        return DevicePresent;
    }
    std::string LineNotes(bool answersOverdue) const override
    {
        NotesAsked.push_back(answersOverdue);
        return Notes;
    }

private:
    LineSettings LaterLine;   // of an open that goes on

    PortStatus Outcome(PortStep step)
    {
        // Logged before the throw or failure, so failed attempts count too. Throws is looked at
        // before Failures, and an entry in either stays in force until the test removes it.
        ++Calls[step];
        Sequence.push_back(step);
        if (Throws.count(step) != 0)
            throw std::runtime_error("fake port step throws");
        const auto failure = Failures.find(step);
        return failure == Failures.end() ? PortStatus::Success() : failure->second;
    }
};
