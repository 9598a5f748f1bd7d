#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Texts of the status labels along the top of the window.
namespace StatusText {

// From here on the elapsed-time text no longer changes.
constexpr std::uint64_t ElapsedTimeFinalMs = 60999;

// Time since an event: "000ms".."999ms", then whole seconds and truncated
// tenths "01.0s".."60.9s", then ">1min" from ElapsedTimeFinalMs.
std::string ElapsedTime(std::uint64_t ms);

// How many milliseconds after `ms` the next tenth of a second since the event
// begins, 1 to 100: from the first second on, exactly when the elapsed-time
// text next changes ("60.9s" giving way to ">1min" at ElapsedTimeFinalMs);
// in the first second the milliseconds are shown at the tenths too. None
// from ElapsedTimeFinalMs: the text no longer changes.
std::optional<std::uint64_t> ElapsedTimeTenthIn(std::uint64_t ms);

// A number with at least `digits` digits (1 or more), zero padded, as printf's "%.Nd".
std::string Padded(std::int64_t value, int digits);

// The paste counter: characters still queued, as "[%.6d]", at most 999999.
std::string PasteCounter(std::int64_t pasteSize, std::int64_t pastePos);

// The mouse position in window pixels: "(x,y)".
std::string MousePosition(int x, int y);

// How far back into the history the view is: "-120".
std::string HistoryOffset(int rows);

// A link failure message in short, its step and outcome: "ReadFile failed"
// for "Serial I/O error: ReadFile failed\r(5)  Input/output error".
std::string_view FailureSummary(std::string_view message);

} // namespace StatusText
