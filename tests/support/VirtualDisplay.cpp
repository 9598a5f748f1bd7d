#include "support/VirtualDisplay.h"

#include <QDeadlineTimer>
#include <QFileInfo>

#include <random>

VirtualDisplay::VirtualDisplay(const QString& xvfb)
{
    std::random_device random;
    for (int attempt = 0; attempt < 20 && Name.isEmpty(); ++attempt) {
        const int number = 100 + static_cast<int>(random() % 800);
        const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
        if (QFileInfo::exists(socket))
            continue;
        Server.start(xvfb, {QStringLiteral(":%1").arg(number), QStringLiteral("-screen"), QStringLiteral("0"),
                            QStringLiteral("1600x900x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        Server.waitForStarted(WaitLimitMs);
        const QDeadlineTimer deadline(WaitLimitMs);
        while (!deadline.hasExpired() && Server.state() == QProcess::Running && !QFileInfo::exists(socket))
            Server.waitForFinished(50);
        if (Server.state() == QProcess::Running && QFileInfo::exists(socket))
            Name = QStringLiteral(":%1").arg(number);
        else
            Stop();
    }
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
