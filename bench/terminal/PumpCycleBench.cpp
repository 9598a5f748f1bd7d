// How long one pump tick runs while the device floods it with costly drawing
// commands, full-size arcs with a thick pen and the costliest arcs there are:
// the wall time of every tick, the median and the worst, against the
// receive budget.
//
//   pump_bench [ticks]     (default 300)

#include "support/FakeSerialPort.h"
#include "terminal/Session.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The real clock, nothing else.
class SteadyClockPlatform : public PlatformServices {
public:
    std::uint32_t GetTickCount() override
    {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
    }
    void Beep(int, int) override {}
    void ShowMessage(const std::string&) override {}
    void Sleep(int) override {}
};

// A device that floods the pump with one drawing command, after an INK.
struct Flood {
    const char* Name;
    const char* Ink;
    const char* Command;
};

constexpr Flood Floods[] = {
    {"full-size arcs, 200-pixel pen", "\x10INK 255 255 0 200\r\n", "\x10" "ARC 0 0 640 288 90 0\r\n"},
    // The costliest command there is: the pen walks the whole arc where it crosses the layer.
    {"largest walked arcs, 32-pixel pen", "\x10INK 255 255 0 32\r\n", "\x10" "ARC -8048 -100 144 8092 10 350\r\n"},
};

double Milliseconds(std::chrono::steady_clock::duration span)
{
    return std::chrono::duration<double, std::milli>(span).count();
}

std::size_t Waiting(const FakeSerialPort& port)
{
    std::size_t bytes = 0;
    for (const std::string& chunk : port.Incoming)
        bytes += chunk.size();
    return bytes;
}

bool Measure(const Flood& flood, int ticks)
{
    SteadyClockPlatform platform;
    FakeSerialPort port;
    Session terminal(platform, port);
    terminal.Connect("ttyFLOOD" + std::string(":115200"));
    if (!terminal.Parts().Link.Connected()) {
        std::fprintf(stderr, "pump_bench: the fake port did not open\n");
        return false;
    }
    port.Incoming.emplace_back(flood.Ink);
    std::string commands;
    while (commands.size() < 2 * SerialLink::ReadAheadBytes)
        commands += flood.Command;

    std::vector<double> tickMs;
    std::size_t delivered = 0;
    for (int tick = 0; tick < ticks; ++tick) {
        // The device never lets up: more than a read is always waiting.
        if (Waiting(port) < SerialLink::ReadAheadBytes) {
            port.Incoming.push_back(commands);
            delivered += commands.size();
        }
        const auto start = std::chrono::steady_clock::now();
        terminal.Tick();
        tickMs.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
    }
    // Give or take the read the link still holds.
    const double perTick = static_cast<double>(delivered - Waiting(port))
                           / static_cast<double>(std::char_traits<char>::length(flood.Command)) / ticks;
    std::sort(tickMs.begin(), tickMs.end());
    std::printf("%-34s %6.1f %10.1f %10.1f %10.1f\n", flood.Name, perTick, tickMs[tickMs.size() / 2],
                tickMs[tickMs.size() * 99 / 100], tickMs.back());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const int ticks = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    std::printf("pump_bench: %d ticks a flood, wall time of each tick in ms (budget %u ms)\n", ticks,
                Pump::ReceiveBudgetMs);
    std::printf("%-34s %6s %10s %10s %10s\n", "flood", "a tick", "median", "99th pct", "worst");
    for (const Flood& flood : Floods)
        if (!Measure(flood, ticks))
            return 1;
    return 0;
}
