#pragma once

#include "support/PseudoTerminal.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <string>

// The quillmoor program as a child process, told by QUILLMOOR_CONNECT to
// connect at start, with the command-line arguments given. Without a display
// it runs offscreen.
class ProgramProcess {
public:
    static constexpr int WaitLimitMs = 20000;

    ProgramProcess(const std::string& connectAnswer, const std::string& workDir, const QString& display = {},
                   const QStringList& arguments = {});
    ~ProgramProcess();
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    bool Started() const { return Program.state() == QProcess::Running; }

    // Asks with ENQ again and again until the ACK comes: the terminal only
    // hears what arrives once it has opened the line.
    bool AnswersEnquiriesFrom(PseudoTerminal& device);

private:
    QProcess Program;
};
