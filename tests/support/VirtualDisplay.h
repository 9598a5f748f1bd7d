#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

// An X server of our own (Xvfb, 1600 x 900) on a display nobody uses, for as
// long as this lives. Display() is empty when it did not start.
class VirtualDisplay {
public:
    static constexpr int WaitLimitMs = 20000;

    explicit VirtualDisplay(const QString& xvfb);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    const QString& Display() const { return Name; }
    // The server's process, for what it costs.
    qint64 ServerProcessId() const { return Server.processId(); }

    // This process's environment for a program shown on this display.
    QProcessEnvironment Environment() const;

    // Runs a tool on this display to its end: what it printed, or nothing
    // when it failed or took too long.
    std::optional<QByteArray> Run(const QString& program, const QStringList& arguments) const;

private:
    void Stop();

    QProcess Server;
    QString Name;
};
