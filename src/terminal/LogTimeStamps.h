#pragma once

#include "screen/LogFile.h"
#include "serial/LineTap.h"
#include "serial/SerialLink.h"
#include "services/PlatformServices.h"

#include <cstdint>
#include <string_view>

// --log-time: when the bytes that begin the log's lines arrived. Every byte
// the pump decodes came with the link's last read (the read-ahead fills only
// once it is empty), so that read's tick is every such byte's; a byte typed
// while the line is closed arrives as it is drawn. The wall clock is asked
// only when a line begins, and the read's age taken from it.
class LogTimeStamps final : public ByteArrival, public LineObserver {
public:
    LogTimeStamps(LogFile& log, SerialLink& link, PlatformServices& platform) : Log(log), Link(link), Platform(platform) {}
    ~LogTimeStamps() override { Enable(false); }
    LogTimeStamps(const LogTimeStamps&) = delete;
    LogTimeStamps& operator=(const LogTimeStamps&) = delete;

    // Watches the line and stamps the log's lines, or neither.
    void Enable(bool on);
    bool Enabled() const { return Log.StampsLines(); }

    WallTime ArrivalOfNextByte() override;
    void Received(std::string_view, std::uint32_t tick) override { LastRead = tick; }
    void Sent(std::string_view, std::uint32_t) override {}

private:
    LogFile& Log;
    SerialLink& Link;
    PlatformServices& Platform;
    std::uint32_t LastRead = 0;
};
