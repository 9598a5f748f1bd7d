// How much of a core the real program uses while nothing arrives, from a few
// seconds after its start for a minute: the time labels still count then,
// and the window must wake only when one of them changes. Three states, each
// program in all three at once, every one a process of its own on one Xvfb:
// connected to a silent device, disconnected, and waiting with --reconnect
// for a port that is not there. Beside them, connected, picocom and tio in
// xterm where they are installed, and the floor of a Qt window whose one
// label counts tenths (ticking_label).
//
//   idle_cpu [--after SECONDS] [--seconds SECONDS] [PROGRAM ...]
//       (default 5 and 60, this build's quillmoor)
//
// Without Xvfb it says so and exits with 0.

#include "BenchStart.h"
#include "ProgramUnderTest.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

struct Measured {
    std::unique_ptr<ProgramUnderTest> Target;
    std::string State;
    double CpuBefore = 0;
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const BenchArguments given(QCoreApplication::arguments().mid(1));
    const int afterSeconds = given.Number(QStringLiteral("after"), 5);
    const int seconds = given.Number(QStringLiteral("seconds"), 60);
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
        ProgramUnderTest& disconnected = add(name, "disconnected");
        ProgramUnderTest& waiting = add(name, "waiting to reconnect");
        if (!connected.StartConnected(environment, path) || !disconnected.Start(environment, path, {}, std::nullopt)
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
    for (Measured& run : runs) {
        if (run.State == "connected" && run.Target->Name.find(" in xterm") == std::string::npos
            && !run.Target->Answers(20s))
            return 1;
    }

    std::this_thread::sleep_until(start + std::chrono::seconds(afterSeconds));
    for (Measured& run : runs)
        run.CpuBefore = run.Target->CpuSeconds();
    const double serverBefore = ProcessCpuSeconds(display.ServerProcessId());
    const Clock::time_point from = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const double elapsed = std::chrono::duration<double>(Clock::now() - from).count();

    std::printf("idle, nothing arriving, from %d s after the start for %d s (Xvfb %s), %% of one core:\n",
                afterSeconds, seconds, qPrintable(display.Display()));
    int failed = 0;
    for (const Measured& run : runs) {
        if (run.Target->Process.state() == QProcess::NotRunning) {
            std::printf("  %-48s %-22s ended meanwhile\n", run.Target->Name.c_str(), run.State.c_str());
            ++failed;
            continue;
        }
        std::printf("  %-48s %-22s %6.3f %%\n", run.Target->Name.c_str(), run.State.c_str(),
                    (run.Target->CpuSeconds() - run.CpuBefore) / elapsed * 100.0);
    }
    std::printf("  %-48s %-22s %6.3f %%\n", "the X server, for all of them", "",
                (ProcessCpuSeconds(display.ServerProcessId()) - serverBefore) / elapsed * 100.0);
    for (const std::string& peer : missing)
        std::printf("  %s in xterm: not measured (%s or xterm is not installed)\n", peer.c_str(), peer.c_str());
    return failed == 0 ? 0 : 1;
}
