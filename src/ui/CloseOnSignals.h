#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>

class QSocketNotifier;

// SIGINT, SIGTERM and SIGHUP (Ctrl+C in the shell, the session ending, the
// terminal that started us closing) close the window as the user would: the
// port closed, the rejected list written, the log complete. The handler
// only writes to a pipe; the window is closed from the event loop, and any
// dialog open at that moment is ended with it. A second signal before that
// has happened ends the program at once, as it would have without us.
class CloseOnSignals : public QObject {
    Q_OBJECT
public:
    explicit CloseOnSignals(QWidget& window);
    ~CloseOnSignals() override;
    CloseOnSignals(const CloseOnSignals&) = delete;
    CloseOnSignals& operator=(const CloseOnSignals&) = delete;

private:
    void Received();

    QPointer<QWidget> Window;
    std::unique_ptr<QSocketNotifier> Notifier;
};
