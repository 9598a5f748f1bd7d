#pragma once

#include "terminal/SessionState.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What the status labels show at one refresh.
struct StatusLine {
    std::string LastCharText;   // Label1
    std::string RowText;        // Label2
    std::string ColText;        // Label3
    std::string KeyText;        // Label4
    std::string RxTimeText;     // Label5
    std::string KeyTimeText;    // Label6
    std::string PasteText;      // Label9
    std::string HistoryText;    // while the view is in the history: how far back
    // While waiting for the port: what failed, in short and whole; views of
    // the session's own text, valid until it next changes.
    std::string_view FailureText;
    std::string_view FailureDetail;
    // While connected, for the running indicator's tooltip: the port and its
    // settings, and the modem lines; views as above.
    std::string_view LineText;
    std::string_view ModemLinesText;
    // What a line key did, for a moment, over the time labels; a view as above.
    std::string_view NoticeText;
    bool NoticeVisible = false;
    bool RxTimeVisible = false;   // Label5
    bool KeyTimeVisible = true;   // Label6
    bool RunningVisible = false;  // Label7
    bool Waiting = false;         // Label7 then reads "  waiting  " for "  running  "
    bool Connecting = false;      // not waiting, and Label7 reads " connecting"
    bool Replay = false;          // a capture plays: Label7 reads "replay" for "running"
    bool HistoryVisible = false;
    bool LoggingVisible = false;  // Label8
    bool PasteVisible = false;    // Label9
    bool CursorOnGrid = false;    // the cursor label moves only to a cell of the grid
    int CursorCol = 1;
    int CursorRow = 1;
};

StatusLine ReadStatusLine(const SessionState& state);

// How many milliseconds from state.Now until the time labels that show are
// next due to be shown by themselves: the time since the last byte while
// connected, the time since the last key unless a lost port is waited for.
// They count in phase, so that a tenth costs one wake: at each tenth of a
// second since the later of their events (its label then changes exactly
// there, the other shows its own time with it, at most a tenth late), in the
// first second too. None once they show ">1min" or are hidden: until
// something happens the labels stay as they are.
std::optional<std::uint64_t> StatusLineDueIn(const SessionState& state);

// The cursor blink: the cursor shows every other half second, and stays shown
// through a half period in which output arrived or the cursor moved.
class CursorBlink {
public:
    static constexpr std::uint32_t IntervalMs = 500;
    // While the time labels count in tenths, a blink shares the wake of the
    // tick nearest to it, this much early or late at most: from then on the
    // blinks fall on the tenths (five of them a blink) and cost no wake of
    // their own until an event moves the tenths.
    static constexpr std::uint32_t ShareWithinMs = 50;

    int BlinkPhase = 0;

    // One blink tick, told whether the cursor moved since the last one;
    // returns whether the cursor label is visible.
    bool Tick(bool cursorMoved);

    // At a status tick, with the blink due in blinkDueIn (0 once past) and
    // the next status tick due in nextTickIn (none while the labels rest):
    // whether the blink goes with this tick, and when the blink's own timer
    // is to go off. A blink the next tick takes keeps its timer for the case
    // that the tick does not come.
    struct AtTick {
        bool BlinkNow;
        std::uint32_t TimerIn;
        friend bool operator==(const AtTick&, const AtTick&) = default;
    };
    static AtTick AtStatusTick(std::uint32_t blinkDueIn, std::optional<std::uint32_t> nextTickIn);
};
