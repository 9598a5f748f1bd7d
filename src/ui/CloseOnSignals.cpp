#include "ui/CloseOnSignals.h"

#include <QApplication>
#include <QSocketNotifier>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace {

constexpr std::array WatchedSignals{SIGINT, SIGTERM, SIGHUP};

// The pipe from the handler to the event loop; one watcher per process.
int PipeRead = -1;
int PipeWrite = -1;
std::array<struct sigaction, WatchedSignals.size()> PreviousActions{};

void OnSignal(int signalNumber)
{
    const int savedErrno = errno;
    // Any second one ends the program at once, as it would have without us:
    // a program that cannot get to its event loop still ends.
    struct sigaction usual {};
    usual.sa_handler = SIG_DFL;
    for (int watched : WatchedSignals)
        ::sigaction(watched, &usual, nullptr);
    const char byte = static_cast<char>(signalNumber);
    // A full pipe already holds a wake-up; nothing more is needed.
    [[maybe_unused]] const ssize_t ignored = ::write(PipeWrite, &byte, 1);
    errno = savedErrno;
}

} // namespace

CloseOnSignals::CloseOnSignals(QWidget& window) : Window(&window)
{
    int ends[2];
    if (::pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0)
        return;   // the signals keep their usual effect
    PipeRead = ends[0];
    PipeWrite = ends[1];
    Notifier = std::make_unique<QSocketNotifier>(PipeRead, QSocketNotifier::Read);
    connect(Notifier.get(), &QSocketNotifier::activated, this, &CloseOnSignals::Received);
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < WatchedSignals.size(); ++i)
        ::sigaction(WatchedSignals[i], &action, &PreviousActions[i]);
}

CloseOnSignals::~CloseOnSignals()
{
    if (!Notifier)
        return;
    for (std::size_t i = 0; i < WatchedSignals.size(); ++i)
        ::sigaction(WatchedSignals[i], &PreviousActions[i], nullptr);
    Notifier.reset();
    ::close(PipeRead);
    ::close(PipeWrite);
    PipeRead = PipeWrite = -1;
}

void CloseOnSignals::Received()
{
    std::array<char, 16> drained{};
    while (::read(PipeRead, drained.data(), drained.size()) > 0) {
    }
    // A dialog's own event loop would keep the program waiting for an answer
    // nobody will give: every loop ends, and the dialogs return as cancelled.
    const bool dialogOpen = QApplication::activeModalWidget() != nullptr;
    if (Window)
        Window->close();
    if (dialogOpen)
        QCoreApplication::exit(0);
}
