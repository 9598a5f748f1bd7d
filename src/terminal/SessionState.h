#pragma once

#include <cstdint>
#include <string_view>

// What the window and its status line show of a session at one moment.
struct SessionState {
    std::uint32_t Now = 0;
    std::uint32_t LastRxTime = 0;
    std::uint32_t LastKeyTime = 0;
    std::uint8_t LastChar = 0;   // the last character drawn
    std::uint8_t LastKey = 0;    // the last character typed
    int CursorCol = 1;
    int CursorRow = 1;
    bool Connected = false;
    // An open goes on (a board on the network): neither connected nor closed.
    bool Connecting = false;
    // While connected: the port and its settings ("ttyUSB0 115200 8N1") and
    // the modem lines ("DTR on, RTS off", "no modem lines"); views of the
    // session's own text, valid until it next changes.
    std::string_view Line;
    std::string_view ModemLines;
    // Connected, connecting, or waiting for a lost port to come back: the
    // line can be let go.
    bool CanDisconnect = false;
    bool Waiting = false;
    // While waiting: the message of what failed; valid until the session next changes.
    std::string_view Failure;
    bool Logging = false;
    bool LogTime = false;   // the log's lines are stamped with their arrival
    bool Capturing = false;
    // The port plays a capture (--replay): "replay" stands where "running" does.
    bool Replay = false;
    bool PasteActive = false;
    std::int64_t PasteSize = 0;
    std::int64_t PastePos = 0;
    // How far back into the history the view is; 0 live.
    int ViewOffset = 0;
    bool Echo = false;   // what is typed is drawn too
    // What the last line key did, for a moment after ("DTR off"), else
    // empty; as of the time the state is asked, valid until the session
    // next changes.
    std::string_view Notice;
    // A pass stopped with bytes left: the next one runs as soon as the
    // window has had its turn (Pump::MoreToReadNow).
    bool ReadOn = false;
};
