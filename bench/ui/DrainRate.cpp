// How fast the real program drains a device that never stops sending: the
// window under its own Xvfb, connected to a pseudo-terminal into which the
// bench writes a stream ended by ENQ, timed until the ACK comes back. The
// streams: scrolling text, and graphics lines of a gauge panel redrawn, with
// its flood fills and without them.
// Beside it, on a line of the same kind with the same stream, a bare reader:
// a blocking read loop without a window, the fastest the line goes here.
//
// A pseudo-terminal's rate swings with the machine's other load (the kernel
// moves every 4 KiB through a worker thread that waits its turn like any
// other: on this machine, with several builds running, a rate of 70 MiB/s
// fell to 10), so the rounds take the readers in turn, each alone, and the
// figures are medians over rounds, the ratios medians of each round's own.
// The processor time per MiB, the program's and the X server's, moves little
// with the load, nor do the reader's wake-ups per MiB (the times its threads
// slept and were woken: event-loop turns, mostly).
//
// With --capture each program runs twice, as it is and capturing the line
// (--capture, into its work folder), in the same rounds; with --monitor, as
// it is and with the line monitor open from the start (--monitor), showing
// the end of what it holds as it comes.
//
//   drain_rate [--streams text,fill,nofill] [--megabytes N] [--rounds N] [--capture] [--monitor] [PROGRAM ...]
//       (default text and fill, 100 MiB of text and 20 of graphics, 5 rounds,
//       this build's quillmoor)
//
// Without Xvfb it says so and exits with 0.

#include "BenchStart.h"
#include "Figures.h"
#include "ProgramUnderTest.h"
#include "support/Streams.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <iterator>
#include <memory>
#include <sys/resource.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

constexpr std::size_t WarmUpMegabytes = 8;

double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double ThreadSwitches()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return static_cast<double>(usage.ru_nvcsw);
}

// One drain: how long it took and what it cost.
struct Drain {
    double Seconds = 0;
    double CpuSeconds = 0;      // the reader's
    double ServerSeconds = 0;   // the X server's meanwhile
    double Wakes = 0;           // the reader's threads woken from a sleep
};

// A stream the bench can send, by the word that chooses it.
struct StreamKind {
    const char* Word;
    const char* Description;
    std::size_t Megabytes;
    std::string (*Make)();
};

const StreamKind StreamKinds[] = {
    {"text", "scrolling text", 100, [] { return BenchStreams::PlainScrollingText(1 << 20); }},
    {"fill", "graphics lines with flood fills", 20, [] { return BenchStreams::MixedGraphicsLines(1 << 20, true); }},
    {"nofill", "the same graphics lines without the fills", 20,
     [] { return BenchStreams::MixedGraphicsLines(1 << 20, false); }},
};

// Writes megabytes of text and then ENQ into the device; the time until the
// reader's ACK arrives. Zero if it never does.
double Stream(PseudoTerminal& device, const std::string& text, std::size_t megabytes)
{
    const std::size_t total = megabytes << 20;
    const Clock::time_point start = Clock::now();
    std::size_t sent = 0;
    while (sent < total) {
        const std::size_t offset = sent % text.size();
        const std::size_t took = device.SendSome(std::string_view(text).substr(offset, std::min(text.size() - offset, total - sent)));
        sent += took;
        if (took == 0)
            device.WaitUntilWritable(100ms);
    }
    // A CR first closes a graphics line that the cut left open, which would
    // otherwise hold the ENQ.
    for (std::string_view end = "\r\x05"; !end.empty();) {
        const std::size_t took = device.SendSome(end);
        end.remove_prefix(took);
        if (took == 0)
            device.WaitUntilWritable(100ms);
    }
    for (const auto deadline = Clock::now() + 120s; Clock::now() < deadline;) {
        if (device.Receive(1000ms).find('\x06') != std::string::npos)
            return std::chrono::duration<double>(Clock::now() - start).count();
    }
    return 0;
}

// Someone that drains a device: the bare reader or a program.
class Reader {
public:
    explicit Reader(std::string name) : Name(std::move(name)) {}
    virtual ~Reader() = default;
    virtual Drain Run(const std::string& text, std::size_t megabytes, qint64 server) = 0;

    const std::string Name;
    std::vector<Drain> Drains;
};

// The line read in a plain loop, as fast as it goes: raw mode, blocking
// reads, an ACK for the ENQ at the end.
class BareReader final : public Reader {
public:
    BareReader() : Reader("bare read (no window)") {}

    Drain Run(const std::string& text, std::size_t megabytes, qint64 server) override
    {
        const int fd = ::open(Device.SlavePath().c_str(), O_RDWR | O_NOCTTY);
        if (fd < 0)
            return {};
        termios line{};
        ::tcgetattr(fd, &line);
        ::cfmakeraw(&line);
        ::tcsetattr(fd, TCSANOW, &line);
        double cpu = 0;
        double wakes = 0;
        std::thread reader([fd, &cpu, &wakes] {
            const double start = ThreadCpuSeconds();
            const double switchesBefore = ThreadSwitches();
            std::vector<char> buffer(1 << 16);
            for (;;) {
                const ssize_t got = ::read(fd, buffer.data(), buffer.size());
                if (got < 0 && errno == EINTR)
                    continue;
                if (got <= 0)
                    break;
                if (std::memchr(buffer.data(), '\x05', static_cast<std::size_t>(got)) != nullptr) {
                    const char ack = '\x06';
                    if (::write(fd, &ack, 1) == 1)
                        break;
                }
            }
            cpu = ThreadCpuSeconds() - start;
            wakes = ThreadSwitches() - switchesBefore;
        });
        const double serverBefore = ProcessCpuSeconds(server);
        const double seconds = Stream(Device, text, megabytes);
        const double serverSeconds = ProcessCpuSeconds(server) - serverBefore;
        reader.join();
        ::close(fd);
        return {seconds, cpu, serverSeconds, wakes};
    }

private:
    PseudoTerminal Device;
};

// How a program runs beside itself as it is: the bench's own option of the
// same name, and the program's.
enum class Variant { AsItIs, Capturing, Monitoring };

class ProgramReader final : public Reader {
public:
    ProgramReader(const QString& program, Variant variant)
        : Reader(QDir::cleanPath(program).toStdString() + (variant == Variant::Capturing    ? " --capture"
                                                           : variant == Variant::Monitoring ? " --monitor"
                                                                                            : "")),
          Kind(variant)
    {
    }

    bool Start(const VirtualDisplay& display, const QString& program)
    {
        Target.Name = Name;
        QStringList arguments;
        if (Kind == Variant::Capturing)
            arguments = QStringList{QStringLiteral("--capture"), Target.WorkDir.filePath(QStringLiteral("drain.cap"))};
        else if (Kind == Variant::Monitoring)
            arguments = QStringList{QStringLiteral("--monitor")};
        return Target.StartConnected(display.Environment(), ProgramPath(program), arguments) && Target.Answers(20s);
    }

    Drain Run(const std::string& text, std::size_t megabytes, qint64 server) override
    {
        const double before = Target.CpuSeconds();
        const double serverBefore = ProcessCpuSeconds(server);
        const double wakesBefore = Target.Wakes();
        const double seconds = Stream(Target.Device, text, megabytes);
        return {seconds, Target.CpuSeconds() - before, ProcessCpuSeconds(server) - serverBefore,
                Target.Wakes() - wakesBefore};
    }

private:
    ProgramUnderTest Target;
    const Variant Kind;
};

double LoadAverage()
{
    double load = 0;
    if (std::FILE* file = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(file, "%lf", &load) != 1)
            load = 0;
        std::fclose(file);
    }
    return load;
}

// The machine's processor time so far, all of it and what the hypervisor
// gave to others while this machine wanted it ("steal"), in ticks.
struct MachineTime {
    double Total = 0;
    double Stolen = 0;

    static MachineTime Now()
    {
        MachineTime time;
        if (std::FILE* file = std::fopen("/proc/stat", "r")) {
            double fields[8] = {};
            if (std::fscanf(file, "cpu %lf %lf %lf %lf %lf %lf %lf %lf", &fields[0], &fields[1], &fields[2], &fields[3],
                            &fields[4], &fields[5], &fields[6], &fields[7]) == 8) {
                for (const double field : fields)
                    time.Total += field;
                time.Stolen = fields[7];
            }
            std::fclose(file);
        }
        return time;
    }
};

// One table of a stream's drains: medians of each reader's rate, CPU and
// wake-ups per MiB, and of each round's ratios to the bare read and the first program.
void PrintDrains(const std::vector<std::unique_ptr<Reader>>& readers, const StreamKind& stream, std::size_t megabytes,
                 int rounds, const VirtualDisplay& display)
{
    const auto rate = [megabytes](const Drain& drain) { return static_cast<double>(megabytes) / drain.Seconds; };
    const auto perMegabyte = [megabytes](double value) { return value / static_cast<double>(megabytes); };
    const auto ratio = [&](const Reader& reader, const Reader& to) {
        std::vector<double> ratios;
        for (int round = 0; round < rounds; ++round)
            ratios.push_back(rate(reader.Drains[round]) / rate(to.Drains[round]));
        return Median(ratios);
    };
    std::printf("drain %zu MiB of %s from a pseudo-terminal (Xvfb %s), %d rounds, medians;\n"
                "CPU per MiB: the reader's own, and the X server's meanwhile; the reader's wake-ups per MiB:\n",
                megabytes, stream.Description, qPrintable(display.Display()), rounds);
    std::printf("  %-48s %8s %8s %8s %8s %8s", "reader", "MiB/s", "ms/MiB", "X ms/MiB", "wakes", "x bare");
    if (readers.size() > 2)
        std::printf(" %8s", "x first");
    std::printf("\n");
    for (const auto& reader : readers) {
        std::vector<double> rates;
        std::vector<double> cpu;
        std::vector<double> serverCpu;
        std::vector<double> wakes;
        for (const Drain& drain : reader->Drains) {
            rates.push_back(rate(drain));
            cpu.push_back(perMegabyte(drain.CpuSeconds * 1000.0));
            serverCpu.push_back(perMegabyte(drain.ServerSeconds * 1000.0));
            wakes.push_back(perMegabyte(drain.Wakes));
        }
        std::printf("  %-48s %8.1f %8.2f %8.2f %8.0f %8.2f", reader->Name.c_str(), Median(rates), Median(cpu),
                    Median(serverCpu), Median(wakes), ratio(*reader, *readers.front()));
        if (readers.size() > 2 && reader != readers.front())
            std::printf(" %8.2f", ratio(*reader, *readers[1]));
        std::printf("\n");
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const BenchArguments given(QCoreApplication::arguments().mid(1), {QStringLiteral("capture"), QStringLiteral("monitor")});
    const int rounds = given.Number(QStringLiteral("rounds"), 5);
    const QStringList chosen =
        given.Options.count(QStringLiteral("streams")) != 0
            ? given.Options.at(QStringLiteral("streams")).split(QLatin1Char(','))
            : QStringList{QStringLiteral("text"), QStringLiteral("fill")};
    std::vector<const StreamKind*> streams;
    for (const QString& word : chosen) {
        const auto kind = std::find_if(std::begin(StreamKinds), std::end(StreamKinds),
                                       [&](const StreamKind& k) { return word == QLatin1String(k.Word); });
        if (kind == std::end(StreamKinds)) {
            std::printf("drain_rate: no stream '%s' (text, fill, nofill)\n", qPrintable(word));
            return 2;
        }
        streams.push_back(&*kind);
    }
    int status = 0;
    const auto shown = BenchDisplay("drain_rate", status);
    if (!shown)
        return status;
    const VirtualDisplay& display = *shown;

    std::vector<std::unique_ptr<Reader>> readers;
    readers.push_back(std::make_unique<BareReader>());
    const std::pair<Variant, const char*> variants[] = {
        {Variant::AsItIs, nullptr}, {Variant::Capturing, "capture"}, {Variant::Monitoring, "monitor"}};
    for (const QString& program : given.Programs) {
        for (const auto& [variant, option] : variants) {
            if (option != nullptr && !given.Has(QString::fromLatin1(option)))
                continue;
            auto reader = std::make_unique<ProgramReader>(program, variant);
            if (!reader->Start(display, program))
                return 1;
            readers.push_back(std::move(reader));
        }
    }

    const qint64 server = display.ServerProcessId();
    const double loadBefore = LoadAverage();
    const MachineTime machineBefore = MachineTime::Now();
    for (const StreamKind* stream : streams) {
        const auto megabytes = static_cast<std::size_t>(given.Number(QStringLiteral("megabytes"), static_cast<int>(stream->Megabytes)));
        const std::string text = stream->Make();
        for (const auto& reader : readers) {
            reader->Drains.clear();
            reader->Run(text, WarmUpMegabytes, server);
        }
        for (int round = 0; round < rounds; ++round) {
            for (std::size_t i = 0; i < readers.size(); ++i) {
                Reader& reader = *readers[(i + static_cast<std::size_t>(round)) % readers.size()];
                const Drain drain = reader.Run(text, megabytes, server);
                if (drain.Seconds == 0) {
                    std::printf("drain_rate: %s never answered the ENQ at the end\n", reader.Name.c_str());
                    return 1;
                }
                reader.Drains.push_back(drain);
            }
        }
        PrintDrains(readers, *stream, megabytes, rounds, display);
    }
    const MachineTime machineAfter = MachineTime::Now();
    const double total = machineAfter.Total - machineBefore.Total;
    std::printf("(load average %.1f before, %.1f after; %.1f %% of the machine's processor time stolen by the host)\n",
                loadBefore, LoadAverage(), total > 0 ? (machineAfter.Stolen - machineBefore.Stolen) / total * 100.0 : 0.0);
    return 0;
}
