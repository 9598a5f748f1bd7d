// Quillmoor's inbound pipeline beside libvterm's screen layer, on the same
// bytes in one run: plain scrolling text and three escape-dense shapes. Each
// round feeds a stream to ours and then to libvterm; the figures are the
// medians over the rounds of each rate in processor time and of the round's
// ratio, so that a round slowed by other work on the machine shifts neither.
// Then whether both ended on the same characters.
//
//   peer_bench [megabytes per stream [rounds [stream]]]   (default 4, 9, every stream)
//
// bench/peer/instructions-per-byte runs it under callgrind for the figures
// that do not move with the machine's load.

#include "PeerTerminals.h"

#include "screen/ScreenGeometry.h"
#include "support/Streams.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

struct StreamShape {
    const char* Name;
    std::string (*Make)(std::size_t size);
};

const StreamShape Shapes[] = {
    {"plain", [](std::size_t size) { return BenchStreams::PlainScrollingLines(size, 78); }},
    {"escape-dense", [](std::size_t size) { return BenchStreams::EscapeDenseText(size); }},
    {"short-runs", BenchStreams::ShortRunEscapeText},
    {"monitor", BenchStreams::ProcessMonitorFrames},
};

// Megabytes per second of processor time for one pass over the stream.
template <typename Terminal>
double Rate(Terminal& terminal, const std::string& stream)
{
    const std::clock_t start = std::clock();
    terminal.Feed(stream);
    const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    return static_cast<double>(stream.size()) / 1e6 / std::max(seconds, 1e-9);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

bool SameCharacters(const QuillmoorTerminal& ours, const LibvtermTerminal& peer)
{
    for (int row = 1; row <= ScreenRows; ++row)
        for (int col = 1; col <= ScreenColumns; ++col)
            if (ours.CharAt(col, row) != peer.CharAt(col, row))
                return false;
    return true;
}

bool Compare(const char* name, const std::string& stream, int rounds)
{
    QuillmoorTerminal ours;
    LibvtermTerminal peer;
    std::vector<double> oursRates;
    std::vector<double> peerRates;
    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round) {
        oursRates.push_back(Rate(ours, stream));
        peerRates.push_back(Rate(peer, stream));
        ratios.push_back(oursRates.back() / peerRates.back());
    }
    const bool same = SameCharacters(ours, peer);
    std::printf("%-14s %10.1f %14.1f %9.2fx   %s\n", name, Median(oursRates), Median(peerRates), Median(ratios),
                same ? "yes" : "NO");
    return same;
}

} // namespace

int main(int argc, char** argv)
{
    const std::size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 4;
    const int rounds = std::max(argc > 2 ? std::atoi(argv[2]) : 9, 1);
    const char* const only = argc > 3 ? argv[3] : nullptr;
    const std::size_t size = std::max<std::size_t>(megabytes, 1) << 20;
    std::printf("peer_bench: %zu MB per stream, medians of %d interleaved rounds; ours a pump slice (%zu bytes)\n"
                "at a time, libvterm %d.%d a read (%zu bytes) at a time, damage flushed after each\n",
                size >> 20, rounds, Pump::ReceiveSliceBytes, VTERM_VERSION_MAJOR, VTERM_VERSION_MINOR,
                SerialLink::ReadAheadBytes);
    std::printf("%-14s %10s %14s %10s   %s\n", "stream", "ours MB/s", "libvterm MB/s", "ratio", "same screen");
    bool allSame = true;
    bool found = false;
    for (const StreamShape& shape : Shapes) {
        if (only != nullptr && std::strcmp(only, shape.Name) != 0)
            continue;
        found = true;
        std::string stream = shape.Make(size);
        stream.resize(size);   // exactly, for the figures per byte
        allSame = Compare(shape.Name, stream, rounds) && allSame;
    }
    if (!found)
        std::fprintf(stderr, "peer_bench: no stream named %s\n", only);
    return allSame && found ? 0 : 1;
}
