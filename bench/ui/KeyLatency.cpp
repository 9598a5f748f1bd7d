// How long a key takes from the keyboard to the wire: the real window,
// connected to a pseudo-terminal, under its own Xvfb; keys pressed through the
// X test extension; the time until the byte reaches the device. Then the same
// for picocom in xterm where both are installed. With --network, each program
// also reaches its pseudo-terminal through gensiot on localhost, over RFC 2217
// and over raw TCP, where gensiot is installed. What each costs at rest is
// idle_cpu's to measure (--after 61 for the labels past a minute).
//
//   key_latency [--network] [PROGRAM ...]    (default: this build's quillmoor)
//
// Without Xvfb it says so and exits with 0.

#include "BenchStart.h"
#include "Figures.h"
#include "ProgramUnderTest.h"
#include "XTestInput.h"
#include "support/GensiotServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int Samples = 50;
constexpr int WarmUpSamples = 5;

// One program under measurement and its keys' times.
struct Target : ProgramUnderTest {
    std::unique_ptr<GensiotServer> Server;   // the device served on localhost, for the network ways
    std::string Answer;                      // the connect answer; the device's own path when empty
    std::vector<double> LatencyMs;
};

// The ways a program reaches its device with --network, beside the direct one.
struct NetworkWay {
    const char* Name;
    const char* Scheme;
    const char* Accepter;
};
constexpr NetworkWay NetworkWays[] = {
    {"over RFC 2217", "rfc2217", "telnet(rfc2217),tcp,localhost,0"},
    {"over raw TCP", "tcp", "tcp,localhost,0"},
};

// Serves the target's device on localhost; false when it did not listen.
bool ServeOverNetwork(Target& target, const NetworkWay& way)
{
    target.Server = std::make_unique<GensiotServer>(GensiotServer::Program(),
                                                    "serialdev," + target.Device.SlavePath() + ",115200n81", way.Accepter);
    if (target.Server->Port() == 0) {
        std::printf("  %s: gensiot did not listen: %s\n", target.Name.c_str(), target.Server->Output().c_str());
        return false;
    }
    target.Answer = std::string(way.Scheme) + "://127.0.0.1:" + std::to_string(target.Server->Port()) + ":115200";
    return true;
}

class Bench {
public:
    explicit Bench(XTestInput& keys) : Keys(keys) {}

    // Keys into the target's window until one comes through, then the samples.
    bool MeasureLatency(Target& target)
    {
        if (!Keys.FocusWindowOf(target.Process.processId(), 20s)) {
            std::printf("  %s: its window never appeared\n", target.Name.c_str());
            return false;
        }
        bool through = false;
        for (const auto deadline = Clock::now() + 20s; !through && Clock::now() < deadline;) {
            Keys.Press('x');
            Keys.Release('x');
            through = !target.Device.Receive(250ms).empty();
        }
        if (!through) {
            std::printf("  %s: no key reached the device\n", target.Name.c_str());
            return false;
        }
        while (!target.Device.Receive(100ms).empty()) {
        }
        // Presses at random moments, so that they fall anywhere in a tick.
        std::uniform_int_distribution<int> pause(15, 45);
        for (int sample = 0; sample < WarmUpSamples + Samples; ++sample) {
            std::this_thread::sleep_for(std::chrono::milliseconds(pause(Random)));
            const Clock::time_point pressed = Clock::now();
            Keys.Press('x');
            const std::string arrived = target.Device.Receive(1000ms);
            const Clock::time_point received = Clock::now();
            Keys.Release('x');
            if (arrived.empty()) {
                std::printf("  %s: a key did not arrive within a second\n", target.Name.c_str());
                return false;
            }
            if (sample >= WarmUpSamples)
                target.LatencyMs.push_back(std::chrono::duration<double, std::milli>(received - pressed).count());
        }
        return true;
    }

private:
    XTestInput& Keys;
    std::mt19937 Random{20170817};
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const BenchArguments given(QCoreApplication::arguments().mid(1), {QStringLiteral("network")});
    bool network = given.Has(QStringLiteral("network"));
    if (network && GensiotServer::Program().empty()) {
        std::printf("key_latency: --network needs gensiot (gensio-bin); measuring the pseudo-terminal only\n");
        network = false;
    }
    int status = 0;
    const auto shown = BenchDisplay("key_latency", status);
    if (!shown)
        return status;
    const VirtualDisplay& display = *shown;
    XTestInput keys(display.Display().toStdString());
    if (!keys.Connected()) {
        std::printf("key_latency: the display has no test extension\n");
        return 1;
    }

    Bench bench(keys);
    std::vector<std::unique_ptr<Target>> targets;
    int failed = 0;
    for (const QString& program : given.Programs) {
        const std::string name = QDir::cleanPath(program).toStdString();
        std::vector<const NetworkWay*> ways{nullptr};
        for (const NetworkWay& way : NetworkWays) {
            if (network)
                ways.push_back(&way);
        }
        for (const NetworkWay* way : ways) {
            auto& target = *targets.emplace_back(std::make_unique<Target>());
            target.Name = way == nullptr ? name : name + " " + way->Name;
            if ((way != nullptr && !ServeOverNetwork(target, *way))
                || !target.Start(display.Environment(), ProgramPath(program), {},
                                 target.Answer.empty() ? target.Device.SlavePath() + ":115200" : target.Answer)
                || !bench.MeasureLatency(target))
                ++failed;
        }
    }
    const QString picocom = QStandardPaths::findExecutable(QStringLiteral("picocom"));
    const QString xterm = QStandardPaths::findExecutable(QStringLiteral("xterm"));
    Target* peer = nullptr;
    if (!picocom.isEmpty() && !xterm.isEmpty()) {
        peer = targets.emplace_back(std::make_unique<Target>()).get();
        peer->Name = "picocom in xterm";
        if (!peer->Start(display.Environment(), xterm,
                         {QStringLiteral("-e"), picocom, QStringLiteral("--quiet"), QStringLiteral("-b"),
                          QStringLiteral("115200"), QString::fromStdString(peer->Device.SlavePath())},
                         std::nullopt)
            || !bench.MeasureLatency(*peer))
            peer = nullptr;
    }

    std::printf("key to wire, %d keys each (X test extension, Xvfb %s, a pseudo-terminal at 115200%s):\n", Samples,
                qPrintable(display.Display()), network ? ", directly and through gensiot on localhost" : "");
    for (const auto& target : targets) {
        if (target->LatencyMs.empty())
            continue;
        std::printf("  %-50s median %6.2f ms  p95 %6.2f ms", target->Name.c_str(), Median(target->LatencyMs),
                    Percentile(target->LatencyMs, 0.95));
        if (peer != nullptr && target.get() != peer)
            std::printf("  (%.1f x picocom in xterm)", Median(target->LatencyMs) / Median(peer->LatencyMs));
        std::printf("\n");
    }
    if (peer == nullptr)
        std::printf("  picocom in xterm: not measured (%s)\n",
                    picocom.isEmpty() || xterm.isEmpty() ? "picocom or xterm is not installed" : "it did not run");

    return failed == 0 ? 0 : 1;
}
