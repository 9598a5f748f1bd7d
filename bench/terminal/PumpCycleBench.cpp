// How long one pump tick runs while the device floods it with the costliest
// commands there are, full-size arcs with a thick pen: the wall time of every
// tick, the median and the worst, against the receive budget.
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

constexpr const char* ThickPen = "\x10INK 255 255 0 200\r\n";
constexpr const char* FullSizeArc = "\x10" "ARC 0 0 640 288 90 0\r\n";

double Milliseconds(std::chrono::steady_clock::duration span)
{
    return std::chrono::duration<double, std::milli>(span).count();
}

} // namespace

int main(int argc, char** argv)
{
    const int ticks = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    SteadyClockPlatform platform;
    FakeSerialPort port;
    Session terminal(platform, port);
    terminal.Link.SerialOpen("ttyFLOOD", "baud=115200 parity=n data=8 stop=1");
    if (!terminal.Link.Connected()) {
        std::fprintf(stderr, "pump_bench: the fake port did not open\n");
        return 1;
    }
    port.Incoming.emplace_back(ThickPen);
    const std::string arcs = [] {
        std::string text;
        while (text.size() < 2 * SerialLink::ReadAheadBytes)
            text += FullSizeArc;
        return text;
    }();

    std::vector<double> tickMs;
    std::size_t delivered = 0;
    std::size_t waiting = 0;
    for (int tick = 0; tick < ticks; ++tick) {
        // The device never lets up: more than a read is always waiting.
        waiting = 0;
        for (const std::string& chunk : port.Incoming)
            waiting += chunk.size();
        if (waiting < SerialLink::ReadAheadBytes) {
            port.Incoming.push_back(arcs);
            delivered += arcs.size();
        }
        const auto start = std::chrono::steady_clock::now();
        terminal.Timer3Timer();
        tickMs.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
    }
    waiting = 0;
    for (const std::string& chunk : port.Incoming)
        waiting += chunk.size();
    const double arcsPerTick = static_cast<double>(delivered - waiting) / std::char_traits<char>::length(FullSizeArc) / ticks;

    std::vector<double> sorted = tickMs;
    std::sort(sorted.begin(), sorted.end());
    std::printf("pump_bench: %d ticks of a flood of full-size arcs with a 200-pixel pen, %.1f arcs a tick\n", ticks,
                arcsPerTick);
    std::printf("tick wall time: median %.1f ms, 99th percentile %.1f ms, worst %.1f ms (budget %u ms)\n",
                sorted[sorted.size() / 2], sorted[sorted.size() * 99 / 100], sorted.back(), Session::ReceiveBudgetMs);
    return 0;
}
