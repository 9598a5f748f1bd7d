#pragma once

#include "monitor/MonitorRecord.h"
#include "serial/LineTap.h"
#include "services/PlatformServices.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

// The line monitor's watch on the line: while it runs, every byte both ways
// goes into a record of its own, with the time since the line opened and
// the wall clock; stopped, it neither watches nor holds anything. Nothing
// is formatted here: a view formats what it shows.
class LineMonitor final : public LineObserver {
public:
    LineMonitor(LineTap& line, PlatformServices& platform, MonitorLimits limits = {});
    ~LineMonitor() override { Stop(); }
    LineMonitor(const LineMonitor&) = delete;
    LineMonitor& operator=(const LineMonitor&) = delete;

    // A new record from now on.
    void Start();
    void Stop();
    bool Running() const { return Held.has_value(); }

    // While running.
    const MonitorRecord& Record() const { return *Held; }

    // Told after every change of the record: it should cost next to nothing
    // (a view arms its timer), since a stream changes it at every read.
    void OnChange(std::function<void()> changed) { Changed = std::move(changed); }

    void Received(std::string_view bytes, std::uint32_t tick) override { Note(LineDirection::Received, bytes, tick); }
    void Sent(std::string_view bytes, std::uint32_t tick) override { Note(LineDirection::Sent, bytes, tick); }

private:
    void Note(LineDirection direction, std::string_view bytes, std::uint32_t tick);

    LineTap& Line;
    PlatformServices& Platform;
    const MonitorLimits Limits;
    std::optional<MonitorRecord> Held;
    std::uint32_t Started = 0;
    std::function<void()> Changed;
};
