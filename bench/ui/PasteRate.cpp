// How fast a paste goes out to a device that stays silent: the real window
// under its own Xvfb on a pseudo-terminal; this bench owns the clipboard with
// lines of text, clicks the menu's "paste from clipboard" through the X test
// extension and times the CR of each line as it reaches the device. Once the
// device has been silent for more than 60 ms a line leaves with every pump
// tick (10 ms).
//
//   paste_rate [--lines N] [PROGRAM ...]    (default 200, this build's quillmoor)
//
// Without Xvfb it says so and exits with 0.

#include "BenchStart.h"
#include "Figures.h"
#include "ProgramUnderTest.h"
#include "XTestInput.h"

#include <QClipboard>
#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// Where the window's design puts things, in window pixels: a free spot on
// the screen for the right-click that opens the menu, and the middle of its
// "paste from clipboard" button (the panel at 108, 46; the button at 24, 64
// in it, 121 x 41).
constexpr int FreeSpotX = 600;
constexpr int FreeSpotY = 280;
constexpr int PasteButtonX = 108 + 24 + 60;
constexpr int PasteButtonY = 46 + 64 + 20;
constexpr auto PasteLimit = 60s;

// Runs the event loop, so that the clipboard is served, for `wait` or until done.
void ServeFor(std::chrono::milliseconds wait, const std::function<bool()>& done = [] { return false; })
{
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, [&] {
        if (done())
            loop.quit();
    });
    check.start(5);
    QTimer::singleShot(static_cast<int>(wait.count()), &loop, &QEventLoop::quit);
    loop.exec();
}

// When each line's CR arrived.
std::vector<Clock::time_point> PasteInto(ProgramUnderTest& target, XTestInput& input, int lines)
{
    std::vector<Clock::time_point> arrivals;
    if (!input.FocusWindowOf(target.Process.processId(), 20s)) {
        std::printf("  %s: its window never appeared\n", target.Name.c_str());
        return arrivals;
    }
    input.Click(FreeSpotX, FreeSpotY, 3);
    ServeFor(500ms);
    std::atomic<bool> done = false;
    std::thread device([&] {
        for (const auto deadline = Clock::now() + PasteLimit;
             static_cast<int>(arrivals.size()) < lines && Clock::now() < deadline;) {
            const std::string bytes = target.Device.Receive(100ms);
            const Clock::time_point now = Clock::now();
            for (const char ch : bytes) {
                if (ch == '\r')
                    arrivals.push_back(now);
            }
        }
        done = true;
    });
    input.Click(PasteButtonX, PasteButtonY, 1);
    ServeFor(PasteLimit + 5s, [&] { return done.load(); });
    device.join();
    return arrivals;
}

} // namespace

int main(int argc, char* argv[])
{
    // The display first: the bench's own application lives on it, to own the clipboard.
    int status = 0;
    const auto shown = BenchDisplay("paste_rate", status);
    if (!shown)
        return status;
    const VirtualDisplay& display = *shown;
    qputenv("DISPLAY", display.Display().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication application(argc, argv);
    const BenchArguments given(QGuiApplication::arguments().mid(1));
    const int lines = given.Number(QStringLiteral("lines"), 200);

    XTestInput input(display.Display().toStdString());
    if (!input.Connected()) {
        std::printf("paste_rate: the display has no test extension\n");
        return 1;
    }
    QString text;
    for (int line = 1; line <= lines; ++line)
        text += QStringLiteral("pasted line %1 of %2\r\n").arg(line, 4, 10, QLatin1Char('0')).arg(lines);
    QGuiApplication::clipboard()->setText(text);

    std::printf("paste of %d lines into a silent pseudo-terminal (Xvfb %s), time between lines:\n", lines,
                qPrintable(display.Display()));
    int failed = 0;
    for (const QString& program : given.Programs) {
        ProgramUnderTest target;
        target.Name = QDir::cleanPath(program).toStdString();
        if (!target.StartConnected(display.Environment(), ProgramPath(program)) || !target.Answers(20s)) {
            ++failed;
            continue;
        }
        const std::vector<Clock::time_point> arrivals = PasteInto(target, input, lines);
        if (static_cast<int>(arrivals.size()) < lines) {
            std::printf("  %-48s only %zu of %d lines arrived\n", target.Name.c_str(), arrivals.size(), lines);
            ++failed;
            continue;
        }
        std::vector<double> gaps;
        for (std::size_t i = 1; i < arrivals.size(); ++i)
            gaps.push_back(std::chrono::duration<double, std::milli>(arrivals[i] - arrivals[i - 1]).count());
        const double seconds = std::chrono::duration<double>(arrivals.back() - arrivals.front()).count();
        std::printf("  %-48s %6.1f lines/s  median %5.1f ms  p90 %5.1f ms  longest %5.1f ms\n", target.Name.c_str(),
                    static_cast<double>(gaps.size()) / seconds, Median(gaps), Percentile(gaps, 0.9),
                    Percentile(gaps, 1.0));
    }
    return failed == 0 ? 0 : 1;
}
