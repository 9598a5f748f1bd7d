#include "ProgramProcess.h"

#include <QDeadlineTimer>

#include <chrono>

ProgramProcess::ProgramProcess(const std::string& connectAnswer, const std::string& workDir, const QString& display,
                               const QStringList& arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (display.isEmpty()) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    } else {
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.insert(QStringLiteral("DISPLAY"), display);
    }
    environment.insert(QStringLiteral("QUILLMOOR_CONNECT"), QString::fromStdString(connectAnswer));
    Program.setProcessEnvironment(environment);
    Program.setWorkingDirectory(QString::fromStdString(workDir));
    Program.setProcessChannelMode(QProcess::ForwardedChannels);
    Program.start(QStringLiteral(QUILLMOOR_BINARY), arguments);
    Program.waitForStarted(WaitLimitMs);
}

ProgramProcess::~ProgramProcess()
{
    if (Program.state() == QProcess::NotRunning)
        return;
    Program.terminate();
    if (!Program.waitForFinished(WaitLimitMs))
        Program.kill();
    Program.waitForFinished(WaitLimitMs);
}

bool ProgramProcess::AnswersEnquiriesFrom(PseudoTerminal& device)
{
    const QDeadlineTimer deadline(WaitLimitMs);
    while (!deadline.hasExpired() && Program.state() == QProcess::Running) {
        device.SendSome("\x05");
        if (device.Receive(std::chrono::milliseconds(200)).find('\x06') != std::string::npos)
            return true;
    }
    return false;
}
