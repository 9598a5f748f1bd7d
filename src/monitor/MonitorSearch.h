#pragma once

#include "monitor/MonitorRecord.h"
#include "terminal/SearchWay.h"

#include <cstdint>
#include <optional>
#include <string_view>

struct ByteRange {
    std::uint64_t Begin = 0;
    std::uint64_t End = 0;

    friend bool operator==(const ByteRange&, const ByteRange&) = default;
};

// Where bytes are found in a record, within a run of one direction (a reply
// split over reads is found, a byte sent between two received ones parts
// them): forward, the first match that begins at `from` or later;
// backward, the last that begins before it. Nothing for no bytes.
std::optional<ByteRange> FindBytes(const MonitorRecord& record, std::string_view bytes, std::uint64_t from, SearchWay way);
