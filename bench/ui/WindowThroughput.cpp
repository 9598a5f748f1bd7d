// How fast the running window absorbs a device that never stops sending, and
// whether it keeps painting and answering keys meanwhile: in this process,
// offscreen, with the window's own processor time per MiB (the writer runs
// on a thread of its own). drain_rate compares builds under Xvfb; idle_cpu
// measures the window at rest.
//
//   window_throughput [megabytes] [text|fill]
//       (default 200 MiB of scrolling text; fill: graphics lines with flood fills)

#include "serial/QtSerialPort.h"
#include "support/PseudoTerminal.h"
#include "support/Streams.h"
#include "ui/QtPlatform.h"
#include "ui/ScreenView.h"
#include "ui/TForm1.h"

#include <QApplication>
#include <QEventLoop>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <thread>

namespace {

// A port that counts what the window takes from the device.
class CountingPort final : public SerialPort {
public:
    QtSerialPort Inner;
    std::size_t BytesRead = 0;

    PortOpening Open(const ConnectTarget& target) override { return Inner.Open(target); }
    PortStatus Read(std::span<std::uint8_t> into, std::size_t& count) override
    {
        const PortStatus status = Inner.Read(into, count);
        BytesRead += count;
        return status;
    }
    void SetReceiveWake(std::function<void()> wake) override { Inner.SetReceiveWake(std::move(wake)); }
    PortStatus Write(std::string_view bytes) override { return Inner.Write(bytes); }
    PortStatus SetBreak(bool on) override { return Inner.SetBreak(on); }
    std::size_t QueuedOutput() const override { return Inner.QueuedOutput(); }
    void Close() override { Inner.Close(); }
};

struct NoDialogs : UserDialogs {
    std::optional<AnswerWithOptions> AskConnectAnswer(const std::string&) override { return std::nullopt; }
    std::optional<std::string> AskLogFile() override { return std::nullopt; }
    std::optional<std::string> AskCaptureFile() override { return std::nullopt; }
    std::optional<std::string> AskPictureFile() override { return std::nullopt; }
    std::optional<std::string> AskMonitorFile() override { return std::nullopt; }
    std::optional<std::string> AskHexSend() override { return std::nullopt; }
    std::optional<LineChoice> AskLineSettings(const LineChoice&) override { return std::nullopt; }
    std::optional<std::string> AskTextFile() override { return std::nullopt; }
    std::optional<std::string> ClipboardText() override { return std::nullopt; }
};

// Records the longest time between two paints of a widget.
class PaintGaps : public QObject {
public:
    qint64 Longest = 0;
    int Paints = 0;
    QElapsedTimer Clock;
    qint64 Last = -1;

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            const qint64 now = Clock.elapsed();
            if (Last >= 0)
                Longest = std::max(Longest, now - Last);
            Last = now;
            ++Paints;
        }
        return false;
    }
};

// Processor time of the calling thread: the window's.
double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const std::size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 200;
    const std::size_t total = megabytes << 20;

    PseudoTerminal device;
    QtPlatform platform;
    CountingPort port;
    NoDialogs dialogs;
    TForm1 form(platform, port, dialogs);
    form.show();
    form.Terminal().Connect(device.SlavePath() + std::string(":115200"));
    if (!form.Terminal().Parts().Link.Connected()) {
        std::fprintf(stderr, "cannot open %s\n", device.SlavePath().c_str());
        return 1;
    }

    PaintGaps gaps;
    form.Image1->installEventFilter(&gaps);
    const bool graphics = argc > 2 && std::string_view(argv[2]) == "fill";
    const std::string text =
        graphics ? BenchStreams::MixedGraphicsLines(1 << 20, true) : BenchStreams::PlainScrollingText(1 << 20);
    std::thread writer([&] {
        std::size_t sent = 0;
        while (sent < total) {
            const std::size_t offset = sent % text.size();
            const std::size_t piece = std::min(text.size() - offset, total - sent);
            const std::size_t took = device.SendSome(std::string_view(text).substr(offset, piece));
            sent += took;
            if (took == 0)
                device.WaitUntilWritable(std::chrono::milliseconds(100));
        }
    });

    // A key every 20 ms; the longest wait from posting it to its handling.
    qint64 longestKeyWait = 0;
    int keys = 0;
    QElapsedTimer clock;
    clock.start();
    gaps.Clock.start();
    const double cpuBefore = CpuSeconds();
    QTimer keyTimer;
    QObject::connect(&keyTimer, &QTimer::timeout, [&] {
        const qint64 posted = clock.elapsed();
        QApplication::postEvent(&form, new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")));
        QTimer::singleShot(0, [&, posted] {
            longestKeyWait = std::max(longestKeyWait, clock.elapsed() - posted);
            ++keys;
        });
    });
    keyTimer.start(20);

    // Local loops: quitting the application would close the window.
    QEventLoop streaming;
    QTimer done;
    QObject::connect(&done, &QTimer::timeout, [&] {
        if (port.BytesRead >= total)
            streaming.quit();
    });
    done.start(5);
    streaming.exec();
    const double seconds = static_cast<double>(clock.elapsed()) / 1000.0;
    const double cpu = CpuSeconds() - cpuBefore;
    keyTimer.stop();
    done.stop();
    writer.join();

    std::printf("%s: %zu MiB in %.2f s = %.1f MiB/s, the window's thread %.2f ms of CPU per MiB\n",
                graphics ? "graphics lines with flood fills" : "scrolling text", megabytes,
                seconds, static_cast<double>(megabytes) / seconds, cpu * 1000.0 / static_cast<double>(megabytes));
    std::printf("repaints: %d, longest gap %lld ms; keys: %d, longest wait %lld ms\n", gaps.Paints,
                static_cast<long long>(gaps.Longest), keys, static_cast<long long>(longestKeyWait));
    if (!form.Terminal().Parts().Link.Connected())
        std::printf("the port closed meanwhile\n");
    return 0;
}
