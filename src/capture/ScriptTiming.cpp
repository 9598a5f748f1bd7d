/*
 * Writes and parses the lines of a timing file, and formats moments for its header. The writers
 * take delays in milliseconds, while ReadEntry returns them in microseconds. ReadEntry cuts words
 * off the front of the line with NextWord, converts them strictly, and gives back either an entry
 * or a fault text, never both.
 */
#include "capture/ScriptTiming.h"

#include "services/WallClock.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace ScriptTiming {

namespace {

// Seconds with more digits than this are no delay of any session.
constexpr std::size_t MaxSecondsDigits = 12;
constexpr std::size_t MicrosecondDigits = 6;

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// The next word of rest, and rest after the blank that ends it.
std::string_view NextWord(std::string_view& rest)
{
    // Without a blank, find gives npos: the word is then all of rest, and rest becomes empty. Two
    // blanks in a row yield an empty word, which the callers refuse.
    const std::size_t end = rest.find(' ');
    const std::string_view word = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return word;
}

// "0.012000" in microseconds; nothing for anything but digits, a point and digits.
std::optional<std::uint64_t> ReadSeconds(std::string_view text)
{
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    const auto digits = [](std::string_view part) {
        for (const char ch : part)
            if (!IsDigit(ch))
                return false;
        return true;
    };
    // Twelve whole digits keep the result below 10^18 microseconds, which fits in 64 bits. "5"
    // passes, but "5." and ".5" do not.
    if (whole.empty() || whole.size() > MaxSecondsDigits || !digits(whole) || !digits(fraction)
        || (point != std::string_view::npos && fraction.empty()))
        return std::nullopt;
    std::uint64_t microseconds = 0;
    for (const char ch : whole)
        microseconds = microseconds * 10 + static_cast<std::uint64_t>(ch - '0');
    // Short fractions are padded with zeros and digits past the sixth are dropped: "0.012" appends
    // 0, 1, 2, 0, 0, 0 and gives 12000.
    for (std::size_t i = 0; i < MicrosecondDigits; ++i)
        microseconds = microseconds * 10 + (i < fraction.size() ? static_cast<std::uint64_t>(fraction[i] - '0') : 0);
    return microseconds;
}

std::optional<std::uint64_t> ReadCount(std::string_view text)
{
    std::uint64_t count = 0;
    // from_chars stops at the first character that is no digit, so the end is compared too: "42x"
    // is refused, as are a minus sign and a number too large for 64 bits.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return count;
}

ReadLine Faulty(std::string fault) { return {std::nullopt, std::move(fault)}; }

} // namespace

std::string SecondsText(std::uint64_t ms)
{
    std::string text = std::to_string(ms / 1000);
    // Adding 1000 keeps the leading zeros: for 12045 ms the remainder 45 becomes "1045", and
    // dropping its first digit gives "12.045000".
    const std::string thousandths = std::to_string(1000 + ms % 1000);
    text += '.';
    text += std::string_view(thousandths).substr(1);
    text += "000";
    return text;
}

void AppendEntry(std::string& timing, EntryKind kind, std::uint64_t delayMs, std::uint64_t bytes)
{
    timing += kind == EntryKind::Sent ? "I " : "O ";
    timing += SecondsText(delayMs);
    timing += ' ';
    timing += std::to_string(bytes);
    timing += '\n';
}

void AppendNote(std::string& timing, std::string_view name, std::string_view value)
{
    timing += "H 0.000000 ";
    timing += name;
    timing += ' ';
    timing += value;
    timing += '\n';
}

ReadLine ReadEntry(std::string_view line)
{
    std::string_view rest = line;
    const std::string_view first = NextWord(rest);
    // The classic format: a delay and a count of received bytes.
    if (!first.empty() && IsDigit(first.front())) {
        const auto delay = ReadSeconds(first);
        // All that is left must be the count, so a further word or a trailing blank makes the line
        // faulty.
        const auto count = ReadCount(rest);
        if (!delay)
            return Faulty("the delay is not a number of seconds");
        if (!count)
            return Faulty("the byte count is not a number");
        return {Entry{EntryKind::Received, *delay, *count}, {}};
    }
    if (first.size() != 1 || std::string_view("OIHS").find(first.front()) == std::string_view::npos)
        return Faulty("no entry of script's timing (O, I, H or S, then the delay)");
    const std::string_view delayText = NextWord(rest);
    const auto delay = ReadSeconds(delayText);
    if (!delay)
        return Faulty(delayText.empty() ? "no delay" : "the delay is not a number of seconds");
    if (first == "H" || first == "S") {
        // The name and value are only required to be present, not kept. The delay is still
        // returned, since the next entry's delay counts from this one.
        if (rest.empty())
            return Faulty(first == "H" ? "a header note without its name" : "a signal without its name");
        return {Entry{EntryKind::Note, *delay, 0}, {}};
    }
    const auto count = ReadCount(rest);
    if (!count)
        return Faulty(rest.empty() ? "no byte count" : "the byte count is not a number");
    return {Entry{first == "O" ? EntryKind::Received : EntryKind::Sent, *delay, *count}, {}};
}

std::string LocalTimeText(std::chrono::system_clock::time_point moment)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
    // Both come from one buffer of the C library's: each is copied at once.
    const std::tm* localTime = std::localtime(&seconds);
    if (localTime == nullptr)
        return {};
    const std::tm local = *localTime;
    const std::tm* utcTime = std::gmtime(&seconds);
    if (utcTime == nullptr)
        return {};
    // The offset comes from comparing the same moment broken down as local time and as UTC.
    const int offset = UtcOffsetMinutes(local, *utcTime);
    char text[40] = {};
    if (std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local) == 0)
        return {};
    // The sign is written apart from the digits, so that minutes do not come out negative: -210
    // gives 210, then 3 and 30, and so "-03:30".
    const int whole = offset < 0 ? -offset : offset;
    char zone[8] = {};
    std::snprintf(zone, sizeof zone, "%c%02d:%02d", offset < 0 ? '-' : '+', whole / 60 % 100, whole % 60);
    return std::string(text) + zone;
}

} // namespace ScriptTiming
