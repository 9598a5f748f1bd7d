#pragma once

#include <array>
#include <cstddef>
#include <tuple>
#include <utility>

// Tables that pair the line settings' values with a port library's or a
// system's own, for the ports that hand them on.

template <typename Ours, typename Theirs, std::size_t N>
using EnumTable = std::array<std::pair<Ours, Theirs>, N>;

// The other half of the first entry whose `From` half (0: ours, 1: theirs)
// is value; the first entry's for a value the table lacks.
template <std::size_t From, typename Table, typename Value>
auto Lookup(const Table& table, Value value)
{
    for (const auto& entry : table) {
        if (std::get<From>(entry) == value)
            return std::get<1 - From>(entry);
    }
    return std::get<1 - From>(table.front());
}
