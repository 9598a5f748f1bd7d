// How much of a core the real program uses at rest, from a few seconds after
// its start for a minute, while the time labels still count, and for a
// minute after that, when they show ">1min" unless something came: the
// window must wake only when a label is due. Four states, each program in
// all four at once, every one a process of its own on one Xvfb: connected to
// a silent device, beside a device that sends one short line a second,
// disconnected, and waiting with --reconnect for a port that is not there.
// Beside them, connected, picocom and tio in xterm where they are installed,
// and the yardstick of a Qt window whose one label counts tenths
// (ticking_label).
//
//   idle_cpu [--after SECONDS] [--seconds SECONDS] [--later SECONDS] [PROGRAM ...]
//       (default 5, 60 and 60, this build's quillmoor)
//
// Without Xvfb it says so and exits with 0.

#include "BenchStart.h"
#include "ProgramUnderTest.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <atomic>
#include <chrono>
#include <map>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

const char* const LineASecond = "a line a second";

struct Measured {
    std::unique_ptr<ProgramUnderTest> Target;
    std::string State;
    std::vector<double> Cpu;   // at the start of each window and at the end
    std::vector<double> Wakes;
    std::vector<std::map<std::string, double>> ThreadWakes;
};

// Writes one short line a second into each device until stopped.
class LineEverySecond {
public:
    explicit LineEverySecond(std::vector<PseudoTerminal*> devices)
        : Writer([this, devices = std::move(devices)] {
              for (int line = 0; !Stop; ++line) {
                  const std::string text = "tick " + std::to_string(line) + "\r\n";
                  for (PseudoTerminal* device : devices) {
                      device->SendSome(text);
                      device->Receive(std::chrono::milliseconds(0));   // nothing comes back; drop it if it does
                  }
                  for (int i = 0; i < 10 && !Stop; ++i)
                      std::this_thread::sleep_for(std::chrono::milliseconds(100));
              }
          })
    {
    }
    ~LineEverySecond()
    {
        Stop = true;
        Writer.join();
    }

private:
    std::atomic<bool> Stop = false;
    std::thread Writer;
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const BenchArguments given(QCoreApplication::arguments().mid(1));
    const int afterSeconds = given.Number(QStringLiteral("after"), 5);
    const int seconds = given.Number(QStringLiteral("seconds"), 60);
    const int laterSeconds = given.Number(QStringLiteral("later"), 60);
    int status = 0;
    const auto shown = BenchDisplay("idle_cpu", status);
    if (!shown)
        return status;
    const VirtualDisplay& display = *shown;
    const QProcessEnvironment environment = display.Environment();

    std::vector<Measured> runs;
    const auto add = [&](const std::string& name, const std::string& state) -> ProgramUnderTest& {
        Measured& run = runs.emplace_back();
        run.Target = std::make_unique<ProgramUnderTest>();
        run.Target->Name = name;
        run.State = state;
        return *run.Target;
    };
    const Clock::time_point start = Clock::now();
    for (const QString& program : given.Programs) {
        const std::string name = QDir::cleanPath(program).toStdString();
        const QString path = ProgramPath(program);
        ProgramUnderTest& connected = add(name, "connected");
        ProgramUnderTest& talking = add(name, LineASecond);
        ProgramUnderTest& disconnected = add(name, "disconnected");
        ProgramUnderTest& waiting = add(name, "waiting to reconnect");
        if (!connected.StartConnected(environment, path) || !talking.StartConnected(environment, path)
            || !disconnected.Start(environment, path, {}, std::nullopt)
            || !waiting.Start(environment, path, {QStringLiteral("--reconnect")},
                              waiting.WorkDir.filePath(QStringLiteral("ttyGone:115200")).toStdString()))
            return 1;
    }
    const QString xterm = QStandardPaths::findExecutable(QStringLiteral("xterm"));
    const std::pair<const char*, QStringList> peers[] = {
        {"picocom", {QStringLiteral("--quiet"), QStringLiteral("-b"), QStringLiteral("115200")}},
        {"tio", {QStringLiteral("-b"), QStringLiteral("115200")}},
    };
    std::vector<std::string> missing;
    for (const auto& [peer, options] : peers) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(peer));
        if (found.isEmpty() || xterm.isEmpty()) {
            missing.push_back(peer);
            continue;
        }
        ProgramUnderTest& target = add(std::string(peer) + " in xterm", "connected");
        if (!target.Start(environment, xterm,
                          QStringList{QStringLiteral("-e"), found} << options
                                                                    << QString::fromStdString(target.Device.SlavePath()),
                          std::nullopt))
            return 1;
    }
    ProgramUnderTest& floor = add("a Qt label counting tenths, alone", "");
    if (!floor.Start(environment, QStringLiteral(TICKING_LABEL), {}, std::nullopt))
        return 1;
    // Connected, and pumping, before the minute starts.
    std::vector<PseudoTerminal*> talkers;
    for (Measured& run : runs) {
        const bool connected = run.State == "connected" || run.State == LineASecond;
        if (connected && run.Target->Name.find(" in xterm") == std::string::npos && !run.Target->Answers(20s))
            return 1;
        if (run.State == LineASecond)
            talkers.push_back(&run.Target->Device);
    }
    const LineEverySecond lines(talkers);

    std::vector<double> server;
    std::vector<double> windows;
    const auto mark = [&] {
        for (Measured& run : runs) {
            run.Cpu.push_back(run.Target->CpuSeconds());
            run.ThreadWakes.push_back(run.Target->WakesByThread());
            run.Wakes.push_back(0);
            for (const auto& [thread, count] : run.ThreadWakes.back())
                run.Wakes.back() += count;
        }
        server.push_back(ProcessCpuSeconds(display.ServerProcessId()));
    };
    std::this_thread::sleep_until(start + std::chrono::seconds(afterSeconds));
    for (const int window : {seconds, laterSeconds}) {
        mark();
        const Clock::time_point from = Clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(window));
        windows.push_back(std::chrono::duration<double>(Clock::now() - from).count());
    }
    mark();

    std::printf("at rest, from %d s after the start for %d s and then for %d s (Xvfb %s), %% of one core:\n",
                afterSeconds, seconds, laterSeconds, qPrintable(display.Display()));
    std::printf("  %-48s %-22s %8s %8s %14s\n", "program", "state", "first", "after it", "wakes/s");
    const auto perSecond = [&](const std::vector<double>& counts, std::size_t window) {
        return (counts[window + 1] - counts[window]) / windows[window];
    };
    const auto share = [&](const std::vector<double>& cpu, std::size_t window) { return perSecond(cpu, window) * 100.0; };
    int failed = 0;
    for (const Measured& run : runs) {
        if (run.Target->Process.state() == QProcess::NotRunning) {
            std::printf("  %-48s %-22s ended meanwhile\n", run.Target->Name.c_str(), run.State.c_str());
            ++failed;
            continue;
        }
        std::printf("  %-48s %-22s %6.3f %% %6.3f %% %6.1f %6.1f\n", run.Target->Name.c_str(), run.State.c_str(),
                    share(run.Cpu, 0), share(run.Cpu, 1), perSecond(run.Wakes, 0), perSecond(run.Wakes, 1));
        // Which threads wake; one that started meanwhile had woken 0 times before.
        for (const auto& [thread, count] : run.ThreadWakes.back()) {
            const auto at = [&, name = thread](std::size_t mark) {
                const auto found = run.ThreadWakes[mark].find(name);
                return found == run.ThreadWakes[mark].end() ? 0.0 : found->second;
            };
            const double first = (at(1) - at(0)) / windows[0];
            const double later = (at(2) - at(1)) / windows[1];
            if (first >= 0.05 || later >= 0.05)
                std::printf("  %-48s %-22s %6.1f %6.1f\n", "", ("  " + thread).c_str(), first, later);
        }
    }
    std::printf("  %-48s %-22s %6.3f %% %6.3f %%\n", "the X server, for all of them", "", share(server, 0),
                share(server, 1));
    for (const std::string& peer : missing)
        std::printf("  %s in xterm: not measured (%s or xterm is not installed)\n", peer.c_str(), peer.c_str());
    return failed == 0 ? 0 : 1;
}
