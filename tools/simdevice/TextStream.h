#pragma once

#include "simdevice/ByteSource.h"

#include <cstdint>
#include <optional>
#include <string_view>

// Exactly TotalBytes of printable text for throughput checks: 80-byte lines,
// each an 8-digit line number, a blank, 69 characters of a pattern that shifts
// by one from line to line, and CR LF. The last line is cut at the total.
class TextStream : public ByteSource {
public:
    static constexpr std::size_t LineLength = 80;

    explicit TextStream(std::uint64_t totalBytes) : Remaining(totalBytes) {}

    std::string Next(std::size_t maxBytes) override;
    bool Done() const override { return Remaining == 0; }

private:
    void MakeLine();

    std::uint64_t Remaining;
    std::uint64_t LineNumber = 0;
    char Line[LineLength] = {};
    std::size_t LineOffset = 0;  // how much of Line has gone out
};

// A byte count as typed: decimal digits with an optional suffix k (1024) or
// M (1048576), either case. Empty text, other characters or a count that does
// not fit in 64 bits give nothing.
std::optional<std::uint64_t> ParseByteCount(std::string_view text);
