#pragma once

#include "serial/SerialLink.h"
#include "services/PlatformServices.h"
#include "terminal/ConnectAnswer.h"
#include "terminal/Outcome.h"
#include "terminal/ReconnectWatch.h"
#include "terminal/RememberedAnswers.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

// The terminal's line to its device over its whole life: the serial link,
// the reconnect watch, the user's open that goes on, the answer the connect
// prompt offers next and the answers remembered. Its commands return what the
// window does next; what the pump's ticks and the port's wakes bring about
// (an open that ends, a line lost) waits in TakeOutcome. It shows nothing
// itself.
class Connection {
public:
    // beforeEachOpen runs before every open, the user's and the watch's.
    Connection(PlatformServices& platform, SerialPort& port, std::function<void()> beforeEachOpen);
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The states of DTR and RTS asked for at every open (--dtr, --rts).
    void UseModemLines(const ModemLinesAtOpen& lines) { ModemLines = lines; }
    // Every answer a port opens with from now on is remembered there: the
    // user's, the one given at start, and that one once a wait for its port
    // ends, also when the open went on and ended later. A reopen of a line
    // that was lost is not an answer. Each is remembered with the options
    // inForce gives as it opens.
    void RememberAnswersIn(RememberedAnswers& answers, std::function<AnswerOptions()> inForce)
    {
        Remembered = &answers;
        OptionsInForce = std::move(inForce);
    }
    // --reconnect: a lost port is waited for and opened again.
    void EnableReconnect() { Watch.Enable(); }

    // The user's CONNECT: ask for an answer, offering the last one; or,
    // while connected, connecting or waiting for a lost port, DISCONNECT.
    Outcome Toggle();
    // The connect prompt's answer, nothing when it was cancelled: opens the
    // port it names. While no port opens the prompt asks again holding the
    // answer, after the failure's message; an open that goes on (a board on
    // the network) ends the asking until it has ended.
    Outcome Answered(const std::optional<std::string>& answer);
    // Opens the port an answer names, the failure told, without asking
    // again. An answer that names none tries nothing; one with a bad field
    // is told without opening anything, since opening a USB serial port
    // resets most boards.
    Outcome Connect(const std::string& answer);
    // Closes the line; a wait for a lost line and an open under way end too.
    void Disconnect();
    // With reconnecting enabled, an answer given at start: opens its port,
    // or waits for it to be there. Asks for it with the prompt where it
    // cannot (reconnecting off, no port named, a bad field).
    Outcome ConnectOrWait(const std::string& answer);
    // The settings command: the answer the open line runs at, every field
    // given, "ttyUSB0:115200:8N1:none"; empty while closed.
    std::string CurrentAnswer() const;
    // Another answer for the open line, checked as the prompt's are before
    // anything touches the line. On the same port a changed baud, frame or
    // flow control is set in place where the port can (nothing is dropped
    // and no board resets), else the port is opened anew with the answer,
    // as another port is. The answer is then remembered, held for the
    // prompt and what a reconnect opens; the caption follows. One the line
    // runs at already changes nothing. While closed, it opens as Connect does.
    Outcome ChangeSettings(const std::string& answer);
    // What the ticks and wakes since the last look brought about.
    Outcome TakeOutcome() { return std::exchange(Pending, {}); }

    // Alt+D, Alt+R: DTR or RTS the other way, or (the DTR pulse) as told,
    // while connected and the line has them; whether it changed.
    bool ToggleModemLine(ModemLine line);
    bool SetModemLine(ModemLine line, bool on);
    // The modem lines as the port tells them now (a network server's
    // answers change them), for the status line: true when they changed.
    bool RereadModemLines();

    // Whether a lost port is waited for or an open goes on: typing and the
    // paste hold still.
    bool Held() const { return Watch.Waiting() || TheLink.Opening(); }
    // Connected, connecting, or waiting for a lost port: there is a line to let go.
    bool CanLetGo() const { return TheLink.Connected() || Held(); }
    // While connected, "ttyUSB0 115200 8N1" (SerialLink::LineSummary) and
    // "DTR on, RTS off" (SerialLink::ModemLinesText), made at each open and
    // each change, so that the status line's looks allocate nothing.
    const std::string& LineText() const { return Line; }
    const std::string& ModemLinesText() const { return ModemText; }
    // The answer the next prompt offers: the last one confirmed.
    const std::string& HeldAnswer() const { return LastAnswer; }

    SerialLink& Link() { return TheLink; }
    const SerialLink& Link() const { return TheLink; }
    ReconnectWatch& Reconnect() { return Watch; }
    const ReconnectWatch& Reconnect() const { return Watch; }

private:
    // The user's answer whose open goes on.
    struct UserOpen {
        std::string Answer;
        ConnectTarget Target;
    };

    // Opens the port answer names; fromPrompt: ask again while it does not open.
    Outcome Open(const std::string& answer, bool fromPrompt);
    // Every open starts as beforeEachOpen says. The failure message, or
    // empty once open or while the open goes on.
    std::string OpenLine(const ConnectTarget& target);
    // The watch's opens: the one that ends the wait for the answer given at
    // start is remembered, also when it ends later.
    std::string Reopen(const ConnectTarget& target);
    // The link's handlers.
    void OpenFinished(const std::string& failure);
    void LineLost(const std::string& message);
    void UserLineOpened(const UserOpen& open);
    void RememberAwaited();
    void Remember(const std::string& answer);
    // The line's texts, after an open or a change of the modem lines.
    void NoteLine();
    // next for the window, unless a failure is still to be told.
    void Note(Outcome next);
    // What a command returns: its own outcome after what the ticks left.
    Outcome With(Outcome next);

    SerialLink TheLink;
    ReconnectWatch Watch;
    std::function<void()> BeforeEachOpen;
    ModemLinesAtOpen ModemLines;
    RememberedAnswers* Remembered = nullptr;
    std::function<AnswerOptions()> OptionsInForce;
    std::string LastAnswer;
    std::string AwaitedAnswer;   // given at start, its port not there yet
    std::optional<UserOpen> UserOpening;
    bool AskAfterFailure = false;
    std::string Line;
    std::string ModemText;
    Outcome Pending;
};
