#include "ui/CloseOnSignals.h"

#include "ui/TForm1.h"

#include <QApplication>
#include <QSocketNotifier>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>

namespace {

constexpr std::array WatchedSignals{SIGINT, SIGTERM, SIGHUP};
// Ctrl+C once closes in order, twice ends at once; the third comes when the
// event loop did not answer the second.
constexpr int HurryingInterrupts = 2;

// What the handler touches: lock-free atomics, safe in a handler and on
// whichever thread the signal lands.
std::atomic<int> PipeWrite{-1};
std::atomic<int> Interrupts{0};
std::atomic<bool> SignalCame{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

// One watcher per process.
int PipeRead = -1;
std::array<struct sigaction, WatchedSignals.size()> PreviousActions{};

void EndAsInterrupted()
{
    struct sigaction usual {};
    usual.sa_handler = SIG_DFL;
    ::sigaction(SIGINT, &usual, nullptr);
    sigset_t interrupt;
    sigemptyset(&interrupt);
    sigaddset(&interrupt, SIGINT);
    ::sigprocmask(SIG_UNBLOCK, &interrupt, nullptr);
    ::raise(SIGINT);
    ::_exit(128 + SIGINT);   // not reached
}

void OnSignal(int signalNumber)
{
    const int savedErrno = errno;
    SignalCame = true;
    if (signalNumber == SIGINT && Interrupts.fetch_add(1) + 1 > HurryingInterrupts)
        EndAsInterrupted();
    const char byte = static_cast<char>(signalNumber);
    // A full pipe already holds a wake-up; nothing more is needed.
    [[maybe_unused]] const ssize_t ignored = ::write(PipeWrite.load(), &byte, 1);
    errno = savedErrno;
}

} // namespace

CloseOnSignals::CloseOnSignals()
{
    int ends[2];
    if (::pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0)
        return;   // the signals keep their usual effect
    PipeRead = ends[0];
    PipeWrite = ends[1];
    Interrupts = 0;
    SignalCame = false;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    for (int watched : WatchedSignals)
        sigaddset(&action.sa_mask, watched);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < WatchedSignals.size(); ++i)
        ::sigaction(WatchedSignals[i], &action, &PreviousActions[i]);
    // Inherited blocked, they would never come.
    ::sigprocmask(SIG_UNBLOCK, &action.sa_mask, nullptr);
}

CloseOnSignals::~CloseOnSignals()
{
    if (PipeRead < 0)
        return;
    delete Notifier.data();
    // A program ending on a signal keeps the handlers to its last moment: a
    // repeated hang-up must not turn the end it has begun into a kill. Without
    // one, the signals have their usual effect again.
    if (!SignalCame) {
        for (std::size_t i = 0; i < WatchedSignals.size(); ++i)
            ::sigaction(WatchedSignals[i], &PreviousActions[i], nullptr);
    }
    ::close(PipeWrite.exchange(-1));
    ::close(PipeRead);
    PipeRead = -1;
}

void CloseOnSignals::Watch(TForm1& window)
{
    if (PipeRead < 0)
        return;
    Window = &window;
    // What came before is in the pipe already and shows at the first pass of the event loop.
    Notifier = new QSocketNotifier(PipeRead, QSocketNotifier::Read, &window);
    connect(Notifier, &QSocketNotifier::activated, this, &CloseOnSignals::Received);
}

void CloseOnSignals::Received()
{
    std::array<char, 16> drained{};
    while (::read(PipeRead, drained.data(), drained.size()) > 0) {
    }
    if (!Window)
        return;
    if (Interrupts >= HurryingInterrupts) {
        Window->CloseWithoutWaiting();
        EndAsInterrupted();
    }
    // A dialog's own event loop would keep the program waiting for an answer
    // nobody will give: every loop ends, and the dialogs return as cancelled.
    const bool dialogOpen = QApplication::activeModalWidget() != nullptr;
    Window->close();
    if (dialogOpen)
        QCoreApplication::exit(0);
}
