#pragma once

#include "support/PseudoTerminal.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

// How the program ended: by itself with an exit status, or killed by a signal.
struct ProgramEnding {
    bool Killed = false;
    int Code = 0;   // the exit status, or the signal
    friend bool operator==(const ProgramEnding&, const ProgramEnding&) = default;
    friend void PrintTo(const ProgramEnding& ending, std::ostream* os)
    {
        *os << (ending.Killed ? "killed by signal " : "exit status ") << ending.Code;
    }
};

// What the program printed before it ended by itself.
struct ProgramOutput {
    int ExitStatus = -1;   // -1: it crashed or did not end in time
    std::string Output;
    std::string Error;
};

// The quillmoor program as a child process with the given arguments and
// QUILLMOOR_CONNECT (unset when empty), in a work folder that holds what it
// remembers (XDG_STATE_HOME is StateFolderIn it) and its settings
// (XDG_CONFIG_HOME is ConfigFolderIn it). Without a display it runs
// offscreen. Its standard error is the test's, or with keepError kept for Error.
class ProgramProcess {
public:
    static constexpr int WaitLimitMs = 20000;

    ProgramProcess(const QStringList& arguments, const std::string& connectVariable, const std::string& workDir,
                   const QString& display = {}, bool keepError = false);
    ~ProgramProcess();
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    bool Started() const { return Program.state() == QProcess::Running; }

    // Asks with ENQ again and again until the ACK comes: the terminal only
    // hears what arrives once it has opened the line.
    bool AnswersEnquiriesFrom(PseudoTerminal& device);

    // Sends bytes, then the graphics size query, and waits for its answer:
    // everything before it has then been taken in.
    bool TakesIn(PseudoTerminal& device, std::string_view bytes);

    // Sends the signal and waits for the program to end: its exit code, or
    // nothing when it did not end by itself (crashed, killed, still running).
    std::optional<int> ExitCodeAfter(int signalNumber);

    // Sends the signal and returns once the program has taken it (it is no
    // longer pending, or the program has ended), so that another one sent
    // after it comes as a signal of its own and is not merged with it.
    bool Signal(int signalNumber);

    // Waits for the program to end; nothing when it is still running.
    std::optional<ProgramEnding> Ending();

    // Runs the program where there is no display at all, waiting for its end.
    static ProgramOutput RunWithoutDisplay(const QStringList& arguments, const std::string& connectVariable = {});
    // The same in workDir, for a run that leaves files there.
    static ProgramOutput RunWithoutDisplayIn(const QStringList& arguments, const std::string& workDir);

    // Runs the program offscreen in workDir, waiting for its end: for a
    // start that ends by itself.
    static ProgramOutput RunOffscreen(const QStringList& arguments, const std::string& workDir);

    // Where the program keeps what it remembers, in its work folder.
    static std::string StateFolderIn(const std::string& workDir);
    // The folder that holds the program's settings folder "quillmoor".
    static std::string ConfigFolderIn(const std::string& workDir);

    // What it wrote to standard error so far, when kept.
    const std::string& Error();

private:
    static ProgramOutput RunToItsEnd(const QProcessEnvironment& environment, const QStringList& arguments,
                                     const std::string& workDir);

    QProcess Program;
    std::string ErrorText;
};
