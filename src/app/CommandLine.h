#pragma once

#include "capture/ReplayPort.h"
#include "serial/PortEnumerator.h"
#include "terminal/TerminalOptions.h"

#include <QStringList>

#include <string>
#include <vector>

// What the window starts with. A new option adds a field here and a line in
// the option table of CommandLine.cpp.
struct StartOptions {
    std::string ConnectAnswer;   // "<port>:<baud>" answering the first connect prompt; empty: none
    std::string Profile;         // the profile @NAME names; empty: none
    int Scale = 1;               // the window drawn this many times larger
    bool Reconnect = false;      // a lost port is waited for and opened again
    std::string LogFile;         // logging from the start to this file (local 8-bit bytes); empty: none
    std::string CaptureFile;     // capturing the line from the start into this file; empty: none
    std::string ReplayFile;      // the capture the port plays in place of a device; empty: none
    ReplayPace Pace;             // --speed, --instant
    std::string PictureFile;     // the replay's last screen as a PNG, without a window; empty: none
    bool Monitor = false;        // the line monitor open from the start
    TerminalOptions Terminal;    // --dtr, --rts, --enter, --lf-crlf, --utf8, --log-time
};

// What to do after reading the command line: open the window, or print and
// end with ExitStatus.
struct CommandLine {
    bool OpenWindow = false;
    StartOptions Options;
    std::string Output;   // for standard output
    std::string Error;    // for standard error
    std::string Fault;    // a usage error's fault alone, as Error says it after "quillmoor: "
    int ExitStatus = 0;
};

// "<port>:<baud>" answering the first connect prompt when the command line
// names none, so that a demo or a launcher starts connected.
constexpr const char* ConnectVariable = "QUILLMOOR_CONNECT";

constexpr int UsageErrorStatus = 2;
constexpr int MinScale = 1;
constexpr int MaxScale = 4;

// Reads the arguments (the program's name first, as main gets them). The
// answer from the environment (ConnectVariable's bytes) is used when the
// arguments name none; a malformed one is refused as an argument is. An
// answer "@NAME" names a profile (Options.Profile) and stands for
// profileAnswer, the profile's answer, when the caller has it. Needs no
// application object and no display; ports is asked only for --list.
CommandLine ReadCommandLine(const QStringList& arguments, const std::string& environmentAnswer,
                            PortEnumerator& ports, const std::string& profileAnswer = {});

// An option a profile may hold, by its long name: every option but those
// that print and end (--help, --version, --list).
struct ProfileOption {
    std::string Name;
    bool TakesValue = false;
};
std::vector<ProfileOption> ProfileOptions();
