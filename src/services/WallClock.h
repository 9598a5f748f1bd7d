#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>

// A moment of the wall clock, with the local time's offset from UTC at that
// moment (summer time included), so that it reads as local time anywhere.
struct WallTime {
    std::int64_t UnixMs = 0;          // milliseconds since 1970-01-01 00:00 UTC
    std::int32_t OffsetMinutes = 0;   // local time minus UTC

    // The same clock ms milliseconds before.
    WallTime Before(std::uint64_t ms) const { return {UnixMs - static_cast<std::int64_t>(ms), OffsetMinutes}; }

    friend bool operator==(const WallTime&, const WallTime&) = default;
};

// The system's clock now. The offset is asked of the C library once a minute
// (it changes only on a minute), so that a caller per read costs a clock read.
WallTime SystemWallClock();

// The local time as ISO 8601 to the millisecond: "2027-01-04T14:03:22.517".
constexpr std::size_t LocalTimeStampLength = 23;
// Writes exactly LocalTimeStampLength characters, no NUL; years outside
// 0000 to 9999 are held at their ends.
void WriteLocalTimeStamp(WallTime moment, char* out);
std::string LocalTimeStamp(WallTime moment);

// Minutes from UTC to local time, from the fields of one moment in both
// (not every C library writes %z as a number).
int UtcOffsetMinutes(const std::tm& local, const std::tm& utc);
