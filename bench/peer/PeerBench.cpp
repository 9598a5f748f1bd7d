// Quillmoor's inbound pipeline beside libvterm's screen layer, on the same
// bytes in one run: plain scrolling text and escape-dense text. Prints the
// rate of each, best of several interleaved rounds in processor time, their
// ratio, and whether both ended on the same characters.
//
//   peer_bench [megabytes per stream]     (default 4)

#include "PeerTerminals.h"

#include "screen/ScreenGeometry.h"
#include "support/Streams.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

constexpr int Rounds = 9;

// Megabytes per second of processor time for one pass over the stream.
template <typename Terminal>
double Rate(Terminal& terminal, const std::string& stream)
{
    const std::clock_t start = std::clock();
    terminal.Feed(stream);
    const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    return static_cast<double>(stream.size()) / 1e6 / std::max(seconds, 1e-9);
}

bool SameCharacters(const QuillmoorTerminal& ours, const LibvtermTerminal& peer)
{
    for (int row = 1; row <= ScreenRows; ++row)
        for (int col = 1; col <= ScreenColumns; ++col)
            if (ours.CharAt(col, row) != peer.CharAt(col, row))
                return false;
    return true;
}

bool Compare(const char* name, const std::string& stream)
{
    QuillmoorTerminal ours;
    LibvtermTerminal peer;
    double bestOurs = 0;
    double bestPeer = 0;
    for (int round = 0; round < Rounds; ++round) {
        bestOurs = std::max(bestOurs, Rate(ours, stream));
        bestPeer = std::max(bestPeer, Rate(peer, stream));
    }
    const bool same = SameCharacters(ours, peer);
    std::printf("%-14s %10.1f %14.1f %9.1fx   %s\n", name, bestOurs, bestPeer, bestOurs / bestPeer,
                same ? "yes" : "NO");
    return same;
}

} // namespace

int main(int argc, char** argv)
{
    const std::size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 4;
    const std::size_t size = std::max<std::size_t>(megabytes, 1) << 20;
    std::printf("peer_bench: %zu MB per stream, best of %d rounds; ours a pump slice (%zu bytes) at a time,\n"
                "libvterm %d.%d a read (%zu bytes) at a time, damage flushed after each\n",
                size >> 20, Rounds, Pump::ReceiveSliceBytes, VTERM_VERSION_MAJOR, VTERM_VERSION_MINOR,
                SerialLink::ReadAheadBytes);
    std::printf("%-14s %10s %14s %10s   %s\n", "stream", "ours MB/s", "libvterm MB/s", "ratio", "same screen");
    const bool plain = Compare("plain 78-col", BenchStreams::PlainScrollingLines(size, 78));
    const bool dense = Compare("escape-dense", BenchStreams::EscapeDenseText(size));
    return plain && dense ? 0 : 1;
}
