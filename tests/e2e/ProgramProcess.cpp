/*
 * Starts the program under test as a child process and either keeps it running for a test to talk
 * to, or runs it to its end and collects what it printed. Both ways take their environment from
 * ProgramEnvironment. A test that talks to it goes through AnswersEnquiriesFrom first, since the
 * line may not be open yet when the constructor returns. The waits are bounded by WaitLimitMs, so
 * a program that hangs gives a failed result instead of blocking the test run.
 */
#include "ProgramProcess.h"

#include "support/TempDirectory.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTest>

#include <signal.h>

#include <chrono>

namespace {

const QString ConnectVariable = QStringLiteral("QUILLMOOR_CONNECT");

// This process's environment with the given preset answer (none when
// empty), keeping what the program remembers and its settings (the
// profiles) in workDir, never the user's own. A sanitizer
// build reports leaks when the program ends by itself; the system libraries'
// own are not ours.
QProcessEnvironment ProgramEnvironment(const std::string& connectVariable, const std::string& workDir)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removed even when no answer is given: one set in the shell that runs the tests would
    // otherwise reach the program.
    environment.remove(ConnectVariable);
    if (!connectVariable.empty())
        environment.insert(ConnectVariable, QString::fromStdString(connectVariable));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), QString::fromStdString(ProgramProcess::StateFolderIn(workDir)));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(ProgramProcess::ConfigFolderIn(workDir)));
    environment.insert(QStringLiteral("LSAN_OPTIONS"), QStringLiteral("suppressions=" QUILL_LSAN_SUPPRESSIONS));
    return environment;
}

// Whether a signal waits for the process or one of its threads: the
// "ShdPnd" and "SigPnd" masks of /proc, bit n - 1 for signal n.
bool Pending(qint64 processId, int signalNumber)
{
    const QString process = QStringLiteral("/proc/%1").arg(processId);
    QStringList statusFiles{process + QStringLiteral("/status")};
    for (const QString& task : QDir(process + QStringLiteral("/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        statusFiles << process + QStringLiteral("/task/") + task + QStringLiteral("/status");
    for (const QString& path : statusFiles) {
        QFile status(path);
        // When the process is gone no status file opens and the result is false, so Signal counts
        // an ended program as having taken the signal.
        if (!status.open(QIODevice::ReadOnly))
            continue;   // ended meanwhile
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (!line.startsWith("ShdPnd:") && !line.startsWith("SigPnd:"))
                continue;
            // Both labels are 7 characters long, and a hexadecimal mask follows. For SIGTERM,
            // number 15, the mask is 4000: shifted right by 14 it leaves 1. Signal numbers start
            // at 1 here, as 0 would give a negative shift.
            const qulonglong mask = line.mid(7).trimmed().toULongLong(nullptr, 16);
            if ((mask >> (signalNumber - 1)) & 1)
                return true;
        }
    }
    return false;
}

} // namespace

ProgramProcess::ProgramProcess(const QStringList& arguments, const std::string& connectVariable,
                               const std::string& workDir, const QString& display, bool keepError)
{
    QProcessEnvironment environment = ProgramEnvironment(connectVariable, workDir);
    // Without a display the offscreen platform is forced. With one, an inherited QT_QPA_PLATFORM
    // has to go, or the window might never appear on that display.
    if (display.isEmpty()) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    } else {
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.insert(QStringLiteral("DISPLAY"), display);
    }
    Program.setProcessEnvironment(environment);
    Program.setWorkingDirectory(QString::fromStdString(workDir));
    // Only ForwardedOutputChannel leaves standard error in the QProcess for Error to read; with
    // ForwardedChannels it goes straight to the tests' own and Error stays empty.
    Program.setProcessChannelMode(keepError ? QProcess::ForwardedOutputChannel : QProcess::ForwardedChannels);
    Program.start(QStringLiteral(QUILLMOOR_BINARY), arguments);
    // The result is not kept: a test learns from Started whether the program runs.
    Program.waitForStarted(WaitLimitMs);
}

ProgramProcess::~ProgramProcess()
{
    if (Program.state() == QProcess::NotRunning)
        return;
    // The program first gets the chance to end by itself. It is killed only after the full limit,
    // and the last wait then collects it before Program is destroyed.
    Program.terminate();
    if (!Program.waitForFinished(WaitLimitMs))
        Program.kill();
    Program.waitForFinished(WaitLimitMs);
}

bool ProgramProcess::AnswersEnquiriesFrom(PseudoTerminal& device)
{
    return device.EnquireUntilAcknowledged(std::chrono::milliseconds(WaitLimitMs),
                                           [this] { return Program.state() == QProcess::Running; });
}

bool ProgramProcess::TakesIn(PseudoTerminal& device, std::string_view bytes)
{
    device.SendSome(std::string(bytes) + "\x10?\r");
    const QDeadlineTimer deadline(WaitLimitMs);
    std::string received;
    // The answer may arrive split over two reads, so the whole text so far is searched each time.
    // Whatever else the device receives meanwhile, such as late ACKs, is used up here and not seen
    // by a later Receive.
    while (!deadline.hasExpired() && Program.state() == QProcess::Running &&
           received.find("640, 288\r") == std::string::npos)
        received += device.Receive(std::chrono::milliseconds(200));
    return received.find("640, 288\r") != std::string::npos;
}

std::optional<int> ProgramProcess::ExitCodeAfter(int signalNumber)
{
    // A program that has ended has no id: kill(0) would signal the tests' own group.
    const qint64 processId = Program.processId();
    if (processId <= 0)
        return std::nullopt;
    ::kill(static_cast<pid_t>(processId), signalNumber);
    // Death by the signal itself counts as CrashExit, so an exit code of 0 after SIGTERM means
    // that the program caught the signal and quit in its own way.
    if (!Program.waitForFinished(WaitLimitMs) || Program.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return Program.exitCode();
}

bool ProgramProcess::Signal(int signalNumber)
{
    // The id is copied because processId() turns to 0 once the program has ended, while Pending
    // still needs the old one.
    const qint64 processId = Program.processId();
    if (processId <= 0 || ::kill(static_cast<pid_t>(processId), signalNumber) != 0)
        return false;
    return QTest::qWaitFor([&] { return !Pending(processId, signalNumber); }, WaitLimitMs);
}

std::optional<ProgramEnding> ProgramProcess::Ending()
{
    // The state is polled because waitForFinished returns false for a program that has already
    // ended, which would look like one still running.
    if (!QTest::qWaitFor([&] { return Program.state() == QProcess::NotRunning; }, WaitLimitMs))
        return std::nullopt;
    return ProgramEnding{Program.exitStatus() == QProcess::CrashExit, Program.exitCode()};
}

std::string ProgramProcess::StateFolderIn(const std::string& workDir)
{
    return workDir + "/state";
}

std::string ProgramProcess::ConfigFolderIn(const std::string& workDir)
{
    return workDir + "/config";
}

const std::string& ProgramProcess::Error()
{
    // Reading empties the buffer of the QProcess, so each call appends the new part and returns
    // everything since the start. The reference stays the same and its text grows with later
    // calls.
    ErrorText += Program.readAllStandardError().toStdString();
    return ErrorText;
}

namespace {

QProcessEnvironment WithoutDisplay(const std::string& connectVariable, const std::string& workDir)
{
    QProcessEnvironment environment = ProgramEnvironment(connectVariable, workDir);
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(variable));
    return environment;
}

} // namespace

ProgramOutput ProgramProcess::RunWithoutDisplay(const QStringList& arguments, const std::string& connectVariable)
{
    const TempDirectory workDir;
    return RunToItsEnd(WithoutDisplay(connectVariable, workDir.Path().string()), arguments, workDir.Path().string());
}

ProgramOutput ProgramProcess::RunWithoutDisplayIn(const QStringList& arguments, const std::string& workDir)
{
    return RunToItsEnd(WithoutDisplay({}, workDir), arguments, workDir);
}

ProgramOutput ProgramProcess::RunOffscreen(const QStringList& arguments, const std::string& workDir)
{
    QProcessEnvironment environment = ProgramEnvironment({}, workDir);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return RunToItsEnd(environment, arguments, workDir);
}

ProgramOutput ProgramProcess::RunToItsEnd(const QProcessEnvironment& environment, const QStringList& arguments,
                                          const std::string& workDir)
{
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(QString::fromStdString(workDir));
    program.start(QStringLiteral(QUILLMOOR_BINARY), arguments);
    ProgramOutput result;
    // A program that could not be started also comes here, and keeps the default status of -1 with
    // no output. While waiting, QProcess reads both channels into memory, so a long output does
    // not stall the program on a full pipe.
    if (!program.waitForFinished(WaitLimitMs)) {
        program.kill();
        program.waitForFinished(WaitLimitMs);
        return result;
    }
    if (program.exitStatus() == QProcess::NormalExit)
        result.ExitStatus = program.exitCode();
    // Read after a crash too: the status is then -1, but what was printed before it is still
    // returned.
    result.Output = program.readAllStandardOutput().toStdString();
    result.Error = program.readAllStandardError().toStdString();
    return result;
}
