#include "support/VirtualDisplay.h"

#include <QDeadlineTimer>

#include <algorithm>

VirtualDisplay::VirtualDisplay(const QString& xvfb)
{
    // The server picks a free display itself, under its lock files, and
    // prints the number once it takes connections. A number picked here
    // could be taken by a test starting beside this one, whose server's
    // socket would then pass for ours until that test ended.
    Server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                        QStringLiteral("0"), QStringLiteral("1600x900x24"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp")});
    const QDeadlineTimer deadline(WaitLimitMs);
    while (!deadline.hasExpired() && Server.state() != QProcess::NotRunning && !Server.canReadLine())
        Server.waitForReadyRead(static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1)));
    bool number = false;
    const int display = Server.canReadLine() ? Server.readLine().trimmed().toInt(&number) : -1;
    if (number && Server.state() == QProcess::Running)
        Name = QStringLiteral(":%1").arg(display);
    else
        Stop();
}

VirtualDisplay::~VirtualDisplay()
{
    Stop();
}

void VirtualDisplay::Stop()
{
    if (Server.state() != QProcess::NotRunning) {
        Server.terminate();
        if (!Server.waitForFinished(WaitLimitMs))
            Server.kill();
    }
}

QProcessEnvironment VirtualDisplay::Environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("DISPLAY"), Name);
    return environment;
}

std::optional<QByteArray> VirtualDisplay::Run(const QString& program, const QStringList& arguments) const
{
    QProcess tool;
    tool.setProcessEnvironment(Environment());
    tool.start(program, arguments);
    if (!tool.waitForFinished(WaitLimitMs)) {
        tool.kill();
        tool.waitForFinished(WaitLimitMs);
        return std::nullopt;
    }
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return std::nullopt;
    return tool.readAllStandardOutput();
}
