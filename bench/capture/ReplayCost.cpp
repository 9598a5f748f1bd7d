// What a replay costs beside the inbound path's own cost. The same stream
// goes through a session five ways, in turns within each round so that the
// machine's load meets them alike: the decoders alone (Session::Feed, as the
// render tool feeds them), through the pump from a port that holds it in
// memory (the line's own path: the link's reads, the pump, the decoders),
// the same while capturing it to a file (--capture), from a capture file played at once (ReplayPort, --instant), and through
// the program itself, `quillmoor --replay FILE --instant --picture OUT`,
// without a display. Medians of the times and of each round's ratio to the
// port in memory.
//
//   replay_cost [--megabytes N] [--rounds N] [--stream plain|escapes] [PROGRAM]
//       (default 100 MiB, 5 rounds, plain scrolling text, this build's quillmoor)

#include "capture/CaptureFile.h"
#include "capture/ReplayPort.h"
#include "serial/SerialLink.h"
#include "support/Streams.h"
#include "terminal/Session.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The window's clock: every slice of the pump looks at it, as in the window.
class SteadyPlatform final : public PlatformServices {
public:
    std::uint32_t GetTickCount() override
    {
        using namespace std::chrono;
        return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
    void Beep(int, int) override {}
    void ShowMessage(const std::string& text) override { std::printf("replay_cost: %s\n", text.c_str()); }
    void Sleep(int) override {}
};

// A device that has the whole stream waiting: each read takes what the
// link's read-ahead holds, as a fast line fills it.
class MemoryPort final : public SerialPort {
public:
    explicit MemoryPort(std::string_view stream) : Stream(stream) {}
    PortOpening Open(const ConnectTarget& target) override
    {
        Next = 0;
        return {{}, target.Port, {}};
    }
    PortStatus Read(std::span<std::uint8_t> into, std::size_t& count) override
    {
        count = std::min(into.size(), Stream.size() - Next);
        std::memcpy(into.data(), Stream.data() + Next, count);
        Next += count;
        return PortStatus::Success();
    }
    PortStatus Write(std::string_view) override { return PortStatus::Success(); }
    PortStatus SetBreak(bool) override { return PortStatus::Success(); }
    void Close() override {}
    bool Finished() const { return Next == Stream.size(); }

private:
    std::string_view Stream;
    std::size_t Next = 0;
};

// The stream as the terminal's --capture writes a fast line: an entry a read.
void WriteCapture(const std::filesystem::path& path, const std::string& stream)
{
    std::ofstream data(path, std::ios::binary);
    data << "Script started on the bench\n" << stream;
    std::ofstream timing(CaptureFile::TimingPath(path.string()), std::ios::binary);
    for (std::size_t at = 0; at < stream.size(); at += SerialLink::ReadAheadBytes)
        timing << "O 0.000000 " << std::min(SerialLink::ReadAheadBytes, stream.size() - at) << "\n";
}

// Seconds to take the whole stream in through the pump, from port; with a
// capture, until it is closed with everything on the disk.
template <typename Port>
double Drain(Port& port, const std::string& capture = {})
{
    SteadyPlatform platform;
    Session session(platform, port);
    const Clock::time_point start = Clock::now();
    if (!capture.empty())
        session.StartCapture(capture);
    session.Connect("bench:115200");
    while (session.Parts().Link.Connected() && (!port.Finished() || session.Parts().Link.HoldsReceived()))
        session.Received();
    session.StopCapture();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Seconds for the decoders alone, in pieces as the render tool reads them.
double Feed(const std::string& stream)
{
    constexpr std::size_t Piece = 64 * 1024;
    SteadyPlatform platform;
    MemoryPort port({});
    Session session(platform, port);
    const Clock::time_point start = Clock::now();
    for (std::size_t at = 0; at < stream.size(); at += Piece)
        session.Feed(std::string_view(stream).substr(at, Piece));
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double ChildrenCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

} // namespace

int main(int argc, char* argv[])
{
    std::size_t megabytes = 100;
    int rounds = 5;
    std::string kind = "plain";
    std::string program = QUILLMOOR_BINARY;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "--megabytes" && i + 1 < argc)
            megabytes = static_cast<std::size_t>(std::atoi(argv[++i]));
        else if (word == "--rounds" && i + 1 < argc)
            rounds = std::atoi(argv[++i]);
        else if (word == "--stream" && i + 1 < argc)
            kind = argv[++i];
        else
            program = std::filesystem::absolute(argv[i]).string();
    }
    const std::size_t bytes = megabytes << 20;
    const std::string stream = kind == "escapes" ? BenchStreams::EscapeDenseText(bytes) : BenchStreams::PlainScrollingText(bytes);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("replay_cost." + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path capture = folder / "stream.cap";
    WriteCapture(capture, stream);
    const std::string command = "cd '" + folder.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" +
                                program + "' --replay '" + capture.string() + "' --instant --picture out.png";

    std::vector<double> fed, memory, captured, replay, programSeconds, programCpu, fedRatios, capturedRatios, replayRatios,
        programRatios;
    for (int round = 0; round <= rounds; ++round) {   // round 0 warms the caches up
        const double alone = Feed(stream);
        MemoryPort memoryPort(stream);
        const double fromMemory = Drain(memoryPort);
        MemoryPort capturedPort(stream);
        const double capturing = Drain(capturedPort, (folder / "captured.cap").string());
        SteadyPlatform platform;
        ReplayPort replayPort(platform, capture.string(), {1, true}, {});
        const double fromCapture = Drain(replayPort);
        const double cpuBefore = ChildrenCpuSeconds();
        const Clock::time_point start = Clock::now();
        if (std::system(command.c_str()) != 0) {
            std::printf("replay_cost: %s failed\n", command.c_str());
            return 1;
        }
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        if (round == 0)
            continue;
        fed.push_back(alone);
        fedRatios.push_back(alone / fromMemory);
        memory.push_back(fromMemory);
        captured.push_back(capturing);
        capturedRatios.push_back(capturing / fromMemory);
        replay.push_back(fromCapture);
        programSeconds.push_back(wall);
        programCpu.push_back(ChildrenCpuSeconds() - cpuBefore);
        replayRatios.push_back(fromCapture / fromMemory);
        programRatios.push_back(wall / fromMemory);
    }
    std::filesystem::remove_all(folder);

    const auto rate = [&](double seconds) { return static_cast<double>(megabytes) / seconds; };
    std::printf("%zu MiB of %s text through the session's pump, %d rounds, medians:\n", megabytes, kind.c_str(), rounds);
    std::printf("  %-52s %8s %8s %10s\n", "path", "MiB/s", "seconds", "x memory");
    std::printf("  %-52s %8.1f %8.3f %10.3f\n", "the decoders alone (Session::Feed)", rate(Median(fed)), Median(fed),
                Median(fedRatios));
    std::printf("  %-52s %8.1f %8.3f %10s\n", "a port with it in memory (the inbound path)", rate(Median(memory)),
                Median(memory), "1.000");
    std::printf("  %-52s %8.1f %8.3f %10.3f\n", "the same, captured to a file (--capture)", rate(Median(captured)),
                Median(captured), Median(capturedRatios));
    std::printf("  %-52s %8.1f %8.3f %10.3f\n", "ReplayPort --instant from the capture file", rate(Median(replay)),
                Median(replay), Median(replayRatios));
    std::printf("  %-52s %8.1f %8.3f %10.3f  (CPU %.3f s)\n", "quillmoor --replay FILE --instant --picture OUT",
                rate(Median(programSeconds)), Median(programSeconds), Median(programRatios), Median(programCpu));
    return 0;
}
