#include "ProgramProcess.h"

#include <QDeadlineTimer>

#include <chrono>

namespace {

const QString ConnectVariable = QStringLiteral("QUILLMOOR_CONNECT");

} // namespace

ProgramProcess::ProgramProcess(const QStringList& arguments, const std::string& connectVariable,
                               const std::string& workDir, const QString& display)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (display.isEmpty()) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    } else {
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.insert(QStringLiteral("DISPLAY"), display);
    }
    environment.remove(ConnectVariable);
    if (!connectVariable.empty())
        environment.insert(ConnectVariable, QString::fromStdString(connectVariable));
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

ProgramOutput ProgramProcess::RunWithoutDisplay(const QStringList& arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QUILLMOOR_CONNECT"})
        environment.remove(QString::fromLatin1(variable));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(QUILLMOOR_BINARY), arguments);
    ProgramOutput result;
    if (!program.waitForFinished(WaitLimitMs)) {
        program.kill();
        program.waitForFinished(WaitLimitMs);
        return result;
    }
    if (program.exitStatus() == QProcess::NormalExit)
        result.ExitStatus = program.exitCode();
    result.Output = program.readAllStandardOutput().toStdString();
    result.Error = program.readAllStandardError().toStdString();
    return result;
}
