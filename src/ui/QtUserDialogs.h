#pragma once

#include "serial/PortEnumerator.h"
#include "terminal/RememberedAnswers.h"
#include "ui/UserDialogs.h"

#include <QDateTime>
#include <QDir>
#include <QPointer>
#include <QString>
#include <QWidget>

// The real dialogs: the connect prompt, the file dialogs and the clipboard.
// The prompt offers the remembered answers, once given them, above the
// detected ports.
// Both file dialogs start in the folder a file was last chosen in, at first
// the user's home: never the program's own folder, which an installed
// program cannot write. The log's offers a name with the date and time.
class QtUserDialogs : public UserDialogs {
public:
    QtUserDialogs(QWidget* parent, PortEnumerator& ports) : Parent(parent), Ports(ports) {}
    void SetParent(QWidget* parent) { Parent = parent; }
    void OfferRemembered(RememberedAnswers& answers) { Remembered = &answers; }

    std::optional<AnswerWithOptions> AskConnectAnswer(const std::string& current) override;
    std::optional<std::string> AskLogFile() override;
    std::optional<std::string> AskCaptureFile() override;
    std::optional<std::string> AskPictureFile() override;
    std::optional<std::string> AskMonitorFile() override;
    std::optional<std::string> AskHexSend() override;
    std::optional<LineChoice> AskLineSettings(const LineChoice& current) override;
    std::optional<std::string> AskTextFile() override;
    std::optional<std::string> ClipboardText() override;

private:
    QPointer<QWidget> Parent;
    PortEnumerator& Ports;
    RememberedAnswers* Remembered = nullptr;
    QString LastFolder = QDir::homePath();
    QString LastHexSend;   // the hex send's prompt offers it again
};

// The name the log's save dialog offers: "quillmoor-2026-12-21-1430.log",
// the local date and time to the minute.
QString SuggestedLogName(const QDateTime& now);
// The names the capture's and the picture's offer, to the second:
// "quillmoor-2026-12-21-143059.cap", "quillmoor-2026-12-21-143059.png".
QString SuggestedCaptureName(const QDateTime& now);
QString SuggestedPictureName(const QDateTime& now);
// The line monitor's: "quillmoor-2026-12-21-143059-monitor.txt".
QString SuggestedMonitorName(const QDateTime& now);

