#include "serial/QtSerialPort.h"
#include "serial/SerialLink.h"
#include "services/QuietPlatform.h"
#include "support/PseudoTerminal.h"
#include "support/Streams.h"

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

void SerialReadByteFromTheReadAhead(benchmark::State& state)
{
    EndlessPort port;
    QuietPlatform platform;
    SerialLink link(port, platform);
    link.SerialOpen("bench", "baud=115200 parity=n data=8 stop=1");
    unsigned sum = 0;
    for (auto _ : state) {
        std::uint8_t byte = 0;
        for (std::size_t i = 0; i < Megabyte; ++i) {
            link.SerialReadByte(byte);
            sum += byte;
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Megabyte));
}
BENCHMARK(SerialReadByteFromTheReadAhead)->Unit(benchmark::kMillisecond);

// The whole path from a device on a pseudo-terminal through QSerialPort to
// SerialReadByte, the device sending whenever the line has room. One thread
// does both sides, so the kernel's share is in the figure.
void SerialReadByteFromAPseudoTerminal(benchmark::State& state)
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
            std::uint8_t byte = 0;
            while (received < sent && link.SerialReadByte(byte))
                ++received;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Megabyte));
}
BENCHMARK(SerialReadByteFromAPseudoTerminal)->Unit(benchmark::kMillisecond);

} // namespace
