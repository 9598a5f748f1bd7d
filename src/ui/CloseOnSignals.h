#pragma once

#include <QObject>
#include <QPointer>

class QSocketNotifier;
class TForm1;

// SIGINT, SIGTERM and SIGHUP (Ctrl+C in the shell, the session ending, the
// terminal that started us closing) close the window as the user would: the
// port closed, the rejected list written, the log complete.
//
// The handlers are in place from construction on, before there is a window:
// a signal while the program starts is kept until the window is watched and
// the event loop runs, and then closes it like any other. The handler only
// counts and writes to a pipe; the window is closed from the event loop, and
// any dialog open at that moment is ended with it.
//
// A hang-up or termination that comes again (a hang-up comes twice, from the
// shell and from the kernel) changes nothing: the close goes on to its end.
// A second Ctrl+C is the user's and ends the program early: the event loop
// writes the list and the log and ends at once, without the close's wait,
// as killed by SIGINT. An event loop that does not answer cannot write
// them; a third Ctrl+C then ends the program in the handler at once.
class CloseOnSignals : public QObject {
    Q_OBJECT
public:
    CloseOnSignals();
    ~CloseOnSignals() override;
    CloseOnSignals(const CloseOnSignals&) = delete;
    CloseOnSignals& operator=(const CloseOnSignals&) = delete;

    // The window the signals close, once the application exists.
    void Watch(TForm1& window);

private:
    // Closes the window, on the event loop's thread.
    Q_INVOKABLE void Received();

    QPointer<TForm1> Window;
    QPointer<QSocketNotifier> Notifier;
};
