/*
 * Runs a program as a child process in a scratch folder and reads its processor time and thread
 * wake-ups from the kernel. Starting fixes the environment and working folder before the launch; a
 * successful start means only that the process exists, so a caller that needs a connected program
 * then waits for its answer on the device. The counters are running totals, so a rate takes two
 * readings and their difference. With no process running they come back as zero or empty.
 */
#include "ProgramUnderTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <ctime>
#include <sys/types.h>

namespace {

// Gives 0.0 when the clock can't be read, so a child that exits after being listed adds nothing.
double ClockSeconds(qint64 pid)
{
    clockid_t clock{};
    timespec now{};
    if (clock_getcpuclockid(static_cast<pid_t>(pid), &clock) != 0 || clock_gettime(clock, &now) != 0)
        return 0.0;
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The processes whose parent is pid.
QList<qint64> ChildrenOf(qint64 pid)
{
    QList<qint64> children;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // The name may itself hold spaces and parentheses, so the split begins past the last one:
        // "42 (a) b) S 17 ..." yields "S" and "17", and 17 is compared with pid.
        const QString text = QString::fromLatin1(stat.readAll());
        // After the name in parentheses: the state, then the parent.
        const QStringList fields = text.mid(text.lastIndexOf(QLatin1Char(')')) + 2).split(QLatin1Char(' '));
        if (fields.size() > 1 && fields[1].toLongLong() == pid)
            children << entry.toLongLong();
    }
    return children;
}

} // namespace

double ProcessCpuSeconds(qint64 pid)
{
    double seconds = ClockSeconds(pid);
    // Direct children only. A child that has exited drops out of the sum, so a later reading can
    // be lower than an earlier one.
    for (const qint64 child : ChildrenOf(pid))
        seconds += ClockSeconds(child);
    return seconds;
}

QString ProgramPath(const QString& given)
{
    // It runs in a folder of its own, so a relative name would not find it.
    return QFileInfo(given).absoluteFilePath();
}

bool ProgramUnderTest::Start(const QProcessEnvironment& display, const QString& program, const QStringList& arguments,
                             const std::optional<std::string>& connectAnswer)
{
    QProcessEnvironment environment = display;
    // Removed first, so that a value inherited from display can't answer the prompt when
    // connectAnswer is empty.
    environment.remove(QStringLiteral("QUILLMOOR_CONNECT"));
    if (connectAnswer)
        environment.insert(QStringLiteral("QUILLMOOR_CONNECT"), QString::fromStdString(*connectAnswer));
    // The answers it remembers stay in the scratch folder, never in the user's.
    environment.insert(QStringLiteral("XDG_STATE_HOME"), WorkDir.filePath(QStringLiteral("state")));
    Process.setProcessEnvironment(environment);
    Process.setWorkingDirectory(WorkDir.path());
    Process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    Process.setStandardOutputFile(QProcess::nullDevice());
    Process.start(program, arguments);
    if (Process.waitForStarted(10000))
        return true;
    std::printf("  %s: did not start\n", Name.c_str());
    return false;
}

bool ProgramUnderTest::Answers(std::chrono::milliseconds wait)
{
    if (Device.EnquireUntilAcknowledged(wait, [this] { return Process.state() == QProcess::Running; })) {
        // Reads until 100 ms pass in silence, so that leftover replies aren't taken for the bytes
        // a measurement waits for.
        while (!Device.Receive(std::chrono::milliseconds(100)).empty()) {
        }
        return true;
    }
    std::printf("  %s: never answered on its device\n", Name.c_str());
    return false;
}

void ProgramUnderTest::Stop()
{
    if (Process.state() == QProcess::NotRunning)
        return;
    // A polite request first, then a forced kill after 3 s; the destructor comes through here too.
    Process.terminate();
    if (!Process.waitForFinished(3000)) {
        Process.kill();
        Process.waitForFinished(3000);
    }
}

double ProgramUnderTest::CpuSeconds() const
{
    // Without a process the id is 0, which the clock call takes to mean the caller, so the bench's
    // own time would be counted.
    return Process.state() == QProcess::NotRunning ? 0.0 : ProcessCpuSeconds(Process.processId());
}

double ProgramUnderTest::Wakes() const
{
    double wakes = 0;
    for (const auto& [thread, count] : WakesByThread())
        wakes += count;
    return wakes;
}

std::map<std::string, double> ProgramUnderTest::WakesByThread() const
{
    std::map<std::string, double> wakes;
    if (Process.state() == QProcess::NotRunning)
        return wakes;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(Process.processId()));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks.filePath(task + QStringLiteral("/status")));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        std::string name;
        // The kernel writes Name before the switch counts, so name is set by the time a count is
        // added. Two threads of one name with 30 and 12 switches give 42.
        for (const QByteArray& line : status.readAll().split('\n')) {
            const QByteArray value = line.mid(line.indexOf(':') + 1).trimmed();
            if (line.startsWith("Name:"))
                name = value.toStdString();
            else if (line.startsWith("voluntary_ctxt_switches:"))
                wakes[name] += value.toDouble();
        }
    }
    return wakes;
}
