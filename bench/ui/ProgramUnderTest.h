#pragma once

#include "support/PseudoTerminal.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <map>
#include <optional>
#include <string>

// One program under measurement on a display, with a device of its own and a
// folder of its own for what it leaves where it runs.
struct ProgramUnderTest {
    std::string Name;
    PseudoTerminal Device;
    QTemporaryDir WorkDir;
    QProcess Process;

    // Starts program in display's environment, answering the connect prompt
    // with connectAnswer (through QUILLMOOR_CONNECT) or, without one, leaving
    // the window disconnected. False, having said so, when it did not start.
    bool Start(const QProcessEnvironment& display, const QString& program, const QStringList& arguments,
               const std::optional<std::string>& connectAnswer);

    // Connected to its device at 115200.
    bool StartConnected(const QProcessEnvironment& display, const QString& program, const QStringList& arguments = {})
    {
        return Start(display, program, arguments, Device.SlavePath() + ":115200");
    }

    // Waits until the program answers ENQ on its device: connected and pumping.
    bool Answers(std::chrono::milliseconds wait);

    void Stop();
    ~ProgramUnderTest() { Stop(); }

    // Processor time of the program and the processes it started, in seconds.
    double CpuSeconds() const;
    // The times the program's threads slept and were woken so far: event-loop
    // turns, mostly, each of which keeps a core from its deep sleep.
    double Wakes() const;
    // The same by thread, threads of one name together: which of them wake.
    std::map<std::string, double> WakesByThread() const;
};

// Processor time of a process and of its children, in seconds, to the
// nanosecond (the kernel's own count, not sampled ticks).
double ProcessCpuSeconds(qint64 pid);

// A program given on the command line, named as given.
QString ProgramPath(const QString& given);
