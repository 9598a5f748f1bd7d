#pragma once

#include "support/PseudoTerminal.h"

#include <QProcess>
#include <QString>

#include <optional>
#include <string>
#include <string_view>

// The quillmoor program as a child process, told by QUILLMOOR_CONNECT to
// connect at start. Without a display it runs offscreen.
class ProgramProcess {
public:
    static constexpr int WaitLimitMs = 20000;

    ProgramProcess(const std::string& connectAnswer, const std::string& workDir, const QString& display = {});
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

private:
    QProcess Program;
};
