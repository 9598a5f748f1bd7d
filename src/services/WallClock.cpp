#include "services/WallClock.h"

#include <algorithm>
#include <chrono>
#include <climits>

namespace {

constexpr std::int64_t MsPerMinute = 60'000;
constexpr std::int64_t MsPerDay = 86'400'000;
// 0000-01-01T00:00:00.000 and 9999-12-31T23:59:59.999 UTC, as milliseconds since 1970.
constexpr std::int64_t EarliestMs = -62'167'219'200'000;
constexpr std::int64_t LatestMs = 253'402'300'799'999;

std::int64_t FloorDivide(std::int64_t value, std::int64_t by)
{
    const std::int64_t quotient = value / by;
    return quotient * by > value ? quotient - 1 : quotient;
}

// Minutes east of UTC at a moment, from the C library's fields; 0 where it has none.
int OffsetAt(std::time_t seconds)
{
    // Both come from one buffer of the C library's: each is copied at once.
    const std::tm* localTime = std::localtime(&seconds);
    if (localTime == nullptr)
        return 0;
    const std::tm local = *localTime;
    const std::tm* utcTime = std::gmtime(&seconds);
    if (utcTime == nullptr)
        return 0;
    return UtcOffsetMinutes(local, *utcTime);
}

void WriteDigits(char* out, std::int64_t value, int digits)
{
    for (int i = digits - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

} // namespace

int UtcOffsetMinutes(const std::tm& local, const std::tm& utc)
{
    int days = local.tm_yday - utc.tm_yday;
    if (local.tm_year != utc.tm_year)
        days = local.tm_year > utc.tm_year ? 1 : -1;
    return days * 24 * 60 + (local.tm_hour - utc.tm_hour) * 60 + (local.tm_min - utc.tm_min);
}

WallTime SystemWallClock()
{
    const std::int64_t ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    thread_local std::int64_t offsetMinute = LLONG_MIN;
    thread_local int offset = 0;
    const std::int64_t minute = FloorDivide(ms, MsPerMinute);
    if (minute != offsetMinute) {
        offsetMinute = minute;
        offset = OffsetAt(static_cast<std::time_t>(minute * 60));
    }
    return {ms, offset};
}

void WriteLocalTimeStamp(WallTime moment, char* out)
{
    const std::int64_t offsetMs = static_cast<std::int64_t>(moment.OffsetMinutes) * MsPerMinute;
    const std::int64_t local = std::clamp(std::clamp(moment.UnixMs, EarliestMs, LatestMs) + offsetMs, EarliestMs, LatestMs);
    const std::int64_t days = FloorDivide(local, MsPerDay);
    const std::int64_t inDay = local - days * MsPerDay;
    // The civil date of a day count (Howard Hinnant's days_from_civil, inverted).
    const std::int64_t z = days + 719'468;
    const std::int64_t era = FloorDivide(z, 146'097);
    const std::int64_t dayOfEra = z - era * 146'097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    const std::int64_t day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
    const std::int64_t month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    WriteDigits(out, year, 4);
    out[4] = '-';
    WriteDigits(out + 5, month, 2);
    out[7] = '-';
    WriteDigits(out + 8, day, 2);
    out[10] = 'T';
    WriteDigits(out + 11, inDay / 3'600'000, 2);
    out[13] = ':';
    WriteDigits(out + 14, inDay / 60'000 % 60, 2);
    out[16] = ':';
    WriteDigits(out + 17, inDay / 1000 % 60, 2);
    out[19] = '.';
    WriteDigits(out + 20, inDay % 1000, 3);
}

std::string LocalTimeStamp(WallTime moment)
{
    std::string text(LocalTimeStampLength, ' ');
    WriteLocalTimeStamp(moment, text.data());
    return text;
}
