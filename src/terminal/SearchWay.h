#pragma once

#include <cstdint>
#include <optional>

enum class SearchWay : std::uint8_t { Forward, Backward };

// A search as the text views do it: from a place on, and when nothing lies
// that way, once more from the start (forward) or the end (backward), which
// wrapped then says. find(from) is the search from one place.
template <typename Place, typename Find>
auto FindRoundTheEnd(Find find, Place from, Place start, Place end, SearchWay way, bool& wrapped)
{
    auto found = find(from);
    wrapped = false;
    if (!found) {
        found = find(way == SearchWay::Forward ? start : end);
        wrapped = found.has_value();
    }
    return found;
}
