#pragma once

#include "screen/CharInterpreter.h"
#include "terminal/ConnectAnswer.h"
#include "terminal/KeyMapping.h"

// What the command line chooses for the terminal; the defaults are the
// terminal as it always was.
struct TerminalOptions {
    CharMode Inbound;                    // --lf-crlf, --utf8
    EnterSends Enter = EnterSends::Cr;   // --enter
    ModemLinesAtOpen ModemLines;         // --dtr, --rts
    bool Replay = false;                 // --replay: the port plays a capture
    bool LogTime = false;                // --log-time: the log's lines begin with their arrival
    bool Echo = false;                   // --echo: what is typed is drawn too (Alt+E)
};
