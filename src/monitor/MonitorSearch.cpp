/*
 * Searches a record one run of same-direction chunks at a time. Each run is copied into one
 * string, so a match may cross chunks but not a change of direction; when a run has none, the
 * search moves to its neighbour until the record ends.
 */
#include "monitor/MonitorSearch.h"

#include <string>

namespace {

// The chunks from `chunk` on, back and forth, that carry the same direction.
ByteRange RunAround(const MonitorRecord& record, std::size_t chunk)
{
    const LineDirection direction = record.Chunk(chunk).Direction;
    std::size_t first = chunk;
    while (first > 0 && record.Chunk(first - 1).Direction == direction)
        --first;
    std::size_t last = chunk;
    while (last + 1 < record.ChunkCount() && record.Chunk(last + 1).Direction == direction)
        ++last;
    return {record.Chunk(first).Start, record.Chunk(last).End()};
}

} // namespace

std::optional<ByteRange> FindBytes(const MonitorRecord& record, std::string_view bytes, std::uint64_t from, SearchWay way)
{
    if (bytes.empty() || record.Empty())
        return std::nullopt;
    const bool forward = way == SearchWay::Forward;
    if (forward ? from >= record.EndByte() : from <= record.FirstByte())
        return std::nullopt;
    // Backward, the match must begin before from, hence the 1 taken off; the test above keeps the
    // place from falling below the first held byte.
    std::uint64_t place = forward ? std::max(from, record.FirstByte()) : std::min(from, record.EndByte()) - 1;
    for (;;) {
        const std::size_t chunk = record.ChunkOfByte(place);
        const ByteRange run = RunAround(record, chunk);
        const std::string held = record.BytesBetween(run.Begin, run.End);
        const std::size_t at = static_cast<std::size_t>(place - run.Begin);
        // Both searches limit where a match begins, so a backward one may reach past from.
        const std::size_t found = forward ? held.find(bytes, at) : held.rfind(bytes, at);
        if (found != std::string::npos)
            return ByteRange{run.Begin + found, run.Begin + found + bytes.size()};
        if (forward ? run.End >= record.EndByte() : run.Begin <= record.FirstByte())
            return std::nullopt;
        // The neighbour's nearest byte, so that run is searched whole.
        place = forward ? run.End : run.Begin - 1;
    }
}
