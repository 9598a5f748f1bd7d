#pragma once

#include "capture/BufferedInput.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

// A capture to play back: the bytes the terminal received, in order, each
// with the moment it came, counted from the start of the capture. With a
// timing file beside it (FILE.timing) the capture is read as script's
// timing says: the data file's first line is its header, the entries say
// which bytes came and when, and bytes that were sent are passed over. A
// file without one is a bare byte file, all of whose bytes come at once.
class CaptureReader {
public:
    // script's own lines are a few dozen bytes; its header notes a few hundred.
    static constexpr std::size_t MaxTimingLineBytes = 4096;

    // Opens a capture to play from its start, once every line of its timing
    // file has been read and found sound, and the data file holds all the
    // bytes the lines name, so that no fault turns up while it plays. The
    // failure: one line naming the file, and the line of the timing file,
    // with what is wrong; empty once it is open.
    std::string Open(const std::string& path);

    // When the next received bytes come, in microseconds from the start;
    // none once every one has been read.
    std::optional<std::uint64_t> NextAt() const
    {
        return Remaining != 0 ? std::optional<std::uint64_t>(At) : std::nullopt;
    }

    // Up to into.size() of the bytes that come at NextAt: how many. 0 with
    // fault set when the files changed under the reader and no longer agree.
    std::size_t Read(std::span<char> into, std::string& fault);

private:
    // Moves on to the next entry with received bytes.
    bool Advance(std::string& fault);

    std::string Path;
    std::string TimingPath;
    BufferedInput Data;
    BufferedInput Timing;
    bool Bare = false;
    std::uint64_t At = 0;
    std::uint64_t Remaining = 0;
    std::size_t LineNumber = 0;
};
