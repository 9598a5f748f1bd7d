#include "ui/CloseOnSignals.h"

#include "ui/TForm1.h"

#include <QApplication>
#include <QSessionManager>

#include <windows.h>

#include <atomic>

// Windows tells a program to end through its console (Ctrl+C, Ctrl+Break,
// the console closed, the user logging off, the system shutting down), which
// the handler sees on a thread of the system's, and through the session's
// end (WM_QUERYENDSESSION), which Qt hands on as its commit-data request.
// Both close the window as the user would: the port closed, the rejected
// list written, the log complete. The console handler waits for that close
// when the system ends the program as soon as the handler returns (console
// closed, log-off, shutdown). Qt's own handling of the session's end writes
// nothing. There are no POSIX signals, so no pipe: Notifier stays empty.

namespace {

// Ctrl+C once closes in order, twice ends at once; the third comes when the
// event loop did not answer the second.
constexpr int HurryingInterrupts = 2;
// The system gives a handler 5 s for the console's close, less at log-off.
constexpr DWORD CloseWaitMs = 4500;
constexpr UINT EndedByControlC = 0xC000013A;   // STATUS_CONTROL_C_EXIT

std::atomic<CloseOnSignals*> Watcher{nullptr};
std::atomic<int> Interrupts{0};
std::atomic<bool> EndRequested{false};
HANDLE Closed = nullptr;   // set once the window has closed

void RequestClose()
{
    EndRequested = true;
    if (CloseOnSignals* watcher = Watcher.load())
        QMetaObject::invokeMethod(watcher, "Received", Qt::QueuedConnection);
}

BOOL WINAPI OnConsoleEvent(DWORD event)
{
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
        if (Interrupts.fetch_add(1) + 1 > HurryingInterrupts)
            ::ExitProcess(EndedByControlC);
        RequestClose();
        return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        RequestClose();
        ::WaitForSingleObject(Closed, CloseWaitMs);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

CloseOnSignals::CloseOnSignals()
{
    Closed = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    Interrupts = 0;
    EndRequested = false;
    ::SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

CloseOnSignals::~CloseOnSignals()
{
    ::SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
    Watcher = nullptr;
    if (Closed != nullptr)
        ::SetEvent(Closed);
}

void CloseOnSignals::Watch(TForm1& window)
{
    Window = &window;
    Watcher = this;
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) {
        EndRequested = true;
        Received();
    });
    // A request that came while the window was starting is answered now.
    if (EndRequested)
        QMetaObject::invokeMethod(this, "Received", Qt::QueuedConnection);
}

void CloseOnSignals::Received()
{
    if (!Window)
        return;
    if (Interrupts >= HurryingInterrupts) {
        Window->CloseWithoutWaiting();
        ::ExitProcess(EndedByControlC);
    }
    // A dialog's own event loop would keep the program waiting for an answer
    // nobody will give: every loop ends, and the dialogs return as cancelled.
    const bool dialogOpen = QApplication::activeModalWidget() != nullptr;
    Window->close();
    if (Closed != nullptr)
        ::SetEvent(Closed);
    if (dialogOpen)
        QCoreApplication::exit(0);
}
