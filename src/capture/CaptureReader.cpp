/*
 * Opens a recorded session and plays back its received bytes, keeping the time at which they are
 * due. Open reads the whole timing file to check it, then opens it again and calls Advance, which
 * walks to the next received entry; Read hands out that entry's bytes and calls Advance when they
 * run out. Remaining, the bytes left of the current entry, links the two: when it is 0 after a
 * call, nothing more will play. A data file with no timing file beside it plays as one stretch of
 * bytes.
 */
#include "capture/CaptureReader.h"

#include "capture/CaptureFile.h"
#include "capture/ScriptTiming.h"
#include "services/OneLineText.h"

#include <filesystem>
#include <limits>
#include <string_view>
#include <system_error>

namespace {

// How much of a faulty line a message quotes.
constexpr std::size_t QuotedLineBytes = 60;

std::string Quoted(std::string_view line)
{
    // Appended piece by piece: for "'" + std::string&& g++ 12 warns of
    // overlapping copies that cannot happen (-Wrestrict, GCC bug 105651).
    std::string quoted(1, '\'');
    // Cut before the conversion, so the limit counts bytes of the file: of a 75-byte line the
    // first 60 are shown, then "...".
    quoted += OneLineText(line.substr(0, QuotedLineBytes));
    if (line.size() > QuotedLineBytes)
        quoted += "...";
    quoted += '\'';
    return quoted;
}

// Stays at the largest value instead of wrapping round, so that huge counts in the timing file
// cannot add up to a small sum and pass the length check in Open.
std::uint64_t SaturatingSum(std::uint64_t a, std::uint64_t b)
{
    return b > std::numeric_limits<std::uint64_t>::max() - a ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

bool Exists(const std::string& path)
{
    std::error_code error;
    // Looks at a symlink itself, not its target: a dangling link counts as a timing file, and Open
    // then tries to open it rather than playing the capture as bare.
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// What is wrong with a line of the timing file, read as the reader reads it,
// or empty; entry is what it says.
std::string LineFault(BufferedInput::Line got, std::string_view line, std::optional<ScriptTiming::Entry>& entry)
{
    // Callers deal with AtEnd before they call, so an empty result means that entry holds a value.
    switch (got) {
    case BufferedInput::Line::Unended:
        return "the line has no end: the file is cut short";
    case BufferedInput::Line::TooLong:
        return "the line is longer than " + std::to_string(CaptureReader::MaxTimingLineBytes) + " bytes";
    case BufferedInput::Line::Failed:
        return std::generic_category().message(EIO);
    case BufferedInput::Line::Ended:
    case BufferedInput::Line::AtEnd:
        break;
    }
    ScriptTiming::ReadLine read = ScriptTiming::ReadEntry(line);
    if (!read.Read)
        return read.Fault + ": " + Quoted(line);
    entry = read.Read;
    return {};
}

} // namespace

std::string CaptureReader::Open(const std::string& path)
{
    *this = CaptureReader();
    Path = path;
    TimingPath = CaptureFile::TimingPath(path);
    SafeFile::Opened data = SafeFile::OpenRegularForReading(path);
    if (!data.Failure.empty())
        return path + ": " + data.Failure;
    Bare = !Exists(TimingPath);
    if (Bare) {
        Data = BufferedInput(std::move(data.File));
        Remaining = data.Size;
        return {};
    }

    // The first line is script's header.
    Data = BufferedInput(std::move(data.File));
    const std::optional<std::uint64_t> header = Data.SkipLine();
    if (!header)
        return path + ": the first line, script's header, has no end";
    // The bytes that entries may name: 1000 in the file with a header of 80 leave 920. The min
    // keeps the subtraction from wrapping below zero if the header read is longer than the size
    // found at opening.
    const std::uint64_t held = data.Size - std::min(data.Size, *header);

    // Every line read once before anything plays.
    SafeFile::Opened timing = SafeFile::OpenRegularForReading(TimingPath);
    if (!timing.Failure.empty())
        return TimingPath + ": " + timing.Failure;
    BufferedInput lines(std::move(timing.File));
    std::uint64_t named = 0;
    for (std::size_t number = 1;; ++number) {
        std::string_view line;
        const BufferedInput::Line got = lines.NextLine(line, MaxTimingLineBytes);
        if (got == BufferedInput::Line::AtEnd)
            break;
        std::optional<ScriptTiming::Entry> entry;
        const std::string fault = LineFault(got, line, entry);
        const std::string where = TimingPath + ":" + std::to_string(number) + ": ";
        if (!fault.empty())
            return where + fault;
        if (entry->Kind == ScriptTiming::EntryKind::Note)
            continue;
        // Received and sent entries both count, as the data file holds both. With 920 bytes held,
        // entries of 500 and 430 come to 930, and the second line is refused.
        named = SaturatingSum(named, entry->Bytes);
        if (named > held)
            return where + Quoted(line) + " goes past the end of " + path + ": the file is cut short";
    }

    // The check has read the first handle to its end, so playing starts from a fresh one.
    timing = SafeFile::OpenRegularForReading(TimingPath);
    if (!timing.Failure.empty())
        return TimingPath + ": " + timing.Failure;
    Timing = BufferedInput(std::move(timing.File));
    std::string fault;
    if (!Advance(fault))
        return fault;
    return {};
}

bool CaptureReader::Advance(std::string& fault)
{
    // Goes on past notes, sent entries and received entries of 0 bytes, until there are bytes to
    // play. A bare file has no timing to walk.
    while (Remaining == 0 && !Bare) {
        std::string_view line;
        const BufferedInput::Line got = Timing.NextLine(line, MaxTimingLineBytes);
        // The end of the timing is no fault: true with Remaining at 0 means the capture is over.
        if (got == BufferedInput::Line::AtEnd)
            return true;
        ++LineNumber;
        std::optional<ScriptTiming::Entry> entry;
        fault = LineFault(got, line, entry);
        if (!fault.empty()) {
            fault = TimingPath + ":" + std::to_string(LineNumber) + ": " + fault;
            return false;
        }
        // Delays of skipped entries count too: received after 20 ms, sent after 30 and received
        // after 50 puts the last at 100 ms, or 100,000 microseconds.
        At = SaturatingSum(At, entry->DelayMicroseconds);
        if (entry->Kind == ScriptTiming::EntryKind::Received)
            Remaining = entry->Bytes;
        else if (entry->Kind == ScriptTiming::EntryKind::Sent && !Data.Skip(entry->Bytes)) {
            fault = Path + ": the file is cut short";
            return false;
        }
    }
    return true;
}

std::size_t CaptureReader::Read(std::span<char> into, std::string& fault)
{
    if (Remaining == 0 || into.empty())
        return 0;
    // Limited to the current entry, so bytes due at different times do not come out of one call:
    // with 300 remaining and room for 4096, at most 300 are read.
    const std::ptrdiff_t count = Data.Read(into.first(static_cast<std::size_t>(std::min<std::uint64_t>(into.size(), Remaining))));
    if (count <= 0) {
        // A bare file is as long as it was when it was opened, or as it is now.
        if (Bare && count == 0) {
            Remaining = 0;
            return 0;
        }
        fault = Path + (count == 0 ? ": the file is cut short" : ": " + std::generic_category().message(EIO));
        Remaining = 0;
        return 0;
    }
    Remaining -= static_cast<std::uint64_t>(count);
    // This can move At on to the next entry before the bytes just read are returned, so their due
    // time has to be taken before the call. If Advance fails, the bytes are still returned and
    // fault is set beside them.
    if (Remaining == 0 && !Advance(fault))
        Remaining = 0;
    return static_cast<std::size_t>(count);
}
