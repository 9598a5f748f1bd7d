#include "serial/QtSerialPort.h"
#include "serial/SerialLink.h"
#include "services/QuietPlatform.h"
#include "support/PseudoTerminal.h"
#include "support/Streams.h"
#include "terminal/Pump.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

constexpr std::size_t Megabyte = 1 << 20;

// A port that always has a full buffer waiting: what is left is the link's
// own cost per byte.
class EndlessPort final : public SerialPort {
public:
    PortOpening Open(const ConnectTarget& target) override { return {{}, target.Port, {}}; }
    PortStatus Read(std::span<std::uint8_t> into, std::size_t& count) override
    {
        std::memset(into.data(), 'A', into.size());
        count = into.size();
        return {};
    }
    PortStatus Write(std::string_view) override { return {}; }
    PortStatus SetBreak(bool) override { return {}; }
    void Close() override {}
};

// The link's reads in the pump's slices, each byte looked at once.
void SerialReadAvailableFromTheReadAhead(benchmark::State& state)
{
    EndlessPort port;
    QuietPlatform platform;
    SerialLink link(port, platform);
    link.SerialOpen("bench", "baud=115200 parity=n data=8 stop=1");
    unsigned sum = 0;
    for (auto _ : state) {
        for (std::size_t read = 0; read < Megabyte;) {
            const std::string_view slice = link.SerialReadAvailable(Pump::ReceiveSliceBytes);
            for (const char byte : slice)
                sum += static_cast<unsigned char>(byte);
            read += slice.size();
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Megabyte));
}
BENCHMARK(SerialReadAvailableFromTheReadAhead)->Unit(benchmark::kMillisecond);

// The whole path from a device on a pseudo-terminal through QSerialPort to
// SerialReadAvailable, the device sending whenever the line has room. One
// thread does both sides, so the kernel's share is in the figure.
void SerialReadAvailableFromAPseudoTerminal(benchmark::State& state)
{
    int argc = 1;
    char name[] = "serial_bench";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    PseudoTerminal device;
    QtSerialPort port;
    QuietPlatform platform;
    SerialLink link(port, platform);
    link.SerialOpen(device.SlavePath(), "baud=115200 parity=n data=8 stop=1");
    const std::string data(Megabyte, 'B');
    for (auto _ : state) {
        std::size_t sent = 0;
        std::size_t received = 0;
        while (received < data.size() && link.Connected()) {
            sent += device.SendSome(std::string_view(data).substr(sent));
            for (std::string_view got; received < sent && !(got = link.SerialReadAvailable()).empty();)
                received += got.size();
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Megabyte));
}
BENCHMARK(SerialReadAvailableFromAPseudoTerminal)->Unit(benchmark::kMillisecond);

} // namespace
