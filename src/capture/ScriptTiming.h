#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The timing file of a capture as util-linux script writes it with
// --log-timing in its advanced (multi-stream) format: one entry a line,
// "TYPE DELAY DATA". TYPE is O for bytes received (the output of what was
// recorded), I for bytes sent (its input), H for a note of the header and S
// for a signal; DELAY is the seconds since the previous entry, "0.012000";
// for O and I, DATA is how many bytes of the data file the entry holds. The
// classic format, "DELAY COUNT", holds only received bytes.
namespace ScriptTiming {

enum class EntryKind { Received, Sent, Note };

struct Entry {
    EntryKind Kind = EntryKind::Note;
    std::uint64_t DelayMicroseconds = 0;
    std::uint64_t Bytes = 0;   // of the data file, for Received and Sent
};

// Appends "O 0.012000 42\n" (received) or "I ..." (sent).
void AppendEntry(std::string& timing, EntryKind kind, std::uint64_t delayMs, std::uint64_t bytes);

// Appends a note of the header, as script writes them: "H 0.000000 NAME VALUE\n".
void AppendNote(std::string& timing, std::string_view name, std::string_view value);

// One line without its line end: the entry, or in a few words what is wrong with it.
struct ReadLine {
    std::optional<Entry> Read;
    std::string Fault;
};
ReadLine ReadEntry(std::string_view line);

// A moment in local time as script writes it: "2027-01-04 03:23:06+00:00".
std::string LocalTimeText(std::chrono::system_clock::time_point moment);

// Milliseconds as script's seconds: "12.345000".
std::string SecondsText(std::uint64_t ms);

} // namespace ScriptTiming
