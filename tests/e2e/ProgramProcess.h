#pragma once

#include "support/PseudoTerminal.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <string>

// What the program printed before it ended by itself.
struct ProgramOutput {
    int ExitStatus = -1;   // -1: it crashed or did not end in time
    std::string Output;
    std::string Error;
};

// The quillmoor program as a child process with the given arguments and
// QUILLMOOR_CONNECT (unset when empty). Without a display it runs offscreen.
class ProgramProcess {
public:
    static constexpr int WaitLimitMs = 20000;

    ProgramProcess(const QStringList& arguments, const std::string& connectVariable, const std::string& workDir,
                   const QString& display = {});
    ~ProgramProcess();
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    bool Started() const { return Program.state() == QProcess::Running; }

    // Asks with ENQ again and again until the ACK comes: the terminal only
    // hears what arrives once it has opened the line.
    bool AnswersEnquiriesFrom(PseudoTerminal& device);

    // Runs the program where there is no display at all, waiting for its end.
    static ProgramOutput RunWithoutDisplay(const QStringList& arguments);

private:
    QProcess Program;
};
