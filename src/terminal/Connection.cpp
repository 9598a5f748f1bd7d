/*
 * Turns a typed answer into an open line and settles what the window is told about it. An answer
 * is checked and parsed, then opened through the link; the result comes back at once, or later
 * through the link's handlers, which file it as the pending outcome. Commands merge their own
 * outcome with that pending one before returning. The link's opens are shared by the user and the
 * reconnect watch, so a finished open is first matched to whoever started it.
 */
#include "terminal/Connection.h"

#include "serial/LineWords.h"

#include <utility>

// TheLink is declared before Watch and so exists when Watch takes it. The lambdas hold this, so
// the object must stay where it was built.
Connection::Connection(PlatformServices& platform, SerialPort& port, std::function<void()> beforeEachOpen)
    : TheLink(port, platform),
      Watch(TheLink, platform, [this](const ConnectTarget& target) { return Reopen(target); }),
      BeforeEachOpen(std::move(beforeEachOpen))
{
    TheLink.OnOpenFinished([this](const std::string& failure) { OpenFinished(failure); });
    TheLink.OnLineLost([this](const std::string& message) { LineLost(message); });
}

Outcome Connection::Toggle()
{
    if (CanLetGo()) {
        Disconnect();
        return With({});
    }
    return With(Outcome::Asking(LastAnswer));
}

Outcome Connection::Answered(const std::optional<std::string>& answer)
{
    // Cancel keeps the last answer.
    if (!answer)
        return With({});
    // Stored before the open because a failure that arrives later, in OpenFinished, asks again
    // with LastAnswer.
    LastAnswer = *answer;
    return With(Open(LastAnswer, true));
}

// Leaves LastAnswer alone, so the next prompt still offers what it held before.
Outcome Connection::Connect(const std::string& answer)
{
    return With(Open(answer, false));
}

Outcome Connection::Open(const std::string& answer, bool fromPrompt)
{
    // A flag left by an earlier open must not make this one's failure ask again.
    AskAfterFailure = false;
    const std::optional<std::string> askAgain = fromPrompt ? std::optional<std::string>(answer) : std::nullopt;
    // Checked before anything is opened: opening a USB serial port resets
    // most boards, and a typo must not.
    if (const std::optional<ConnectAnswerFault> fault = FindConnectAnswerFault(answer)) {
        if (fault->In == ConnectAnswerFault::Part::Whole)
            return askAgain ? Outcome::Asking(*askAgain) : Outcome{};
        return Outcome::Failure(RefusedAnswerMessage(*fault), askAgain);
    }
    // Has a value here: ParseConnectAnswer gives nothing only for an answer with a fault, and
    // those have returned above.
    const std::optional<ConnectTarget> target = ParseConnectAnswer(answer, ModemLines);
    AwaitedAnswer.clear();   // this answer comes instead
    const std::string failure = OpenLine(*target);
    // Looked at before the failure text, which is empty both for an open line and for an open that
    // goes on.
    if (TheLink.Opening()) {
        UserOpening = UserOpen{answer, *target};
        AskAfterFailure = fromPrompt;
        return Outcome::Waits();
    }
    if (!failure.empty())
        return Outcome::Failure(failure, askAgain);
    UserLineOpened({answer, *target});
    return Outcome::Opened(Line);
}

std::string Connection::OpenLine(const ConnectTarget& target)
{
    BeforeEachOpen();
    std::string failure = TheLink.SerialOpen(target.Port, target.Settings);
    if (TheLink.Connected())
        NoteLine();
    return failure;
}

// The watch's callback. A failure goes back to the watch alone and is not noted, so the window
// hears only of success.
std::string Connection::Reopen(const ConnectTarget& target)
{
    std::string failure = OpenLine(target);
    if (TheLink.Connected()) {
        if (Watch.Waiting())
            RememberAwaited();
        Note(Outcome::Opened(Line));
    }
    return failure;
}

void Connection::OpenFinished(const std::string& failure)
{
    if (failure.empty())
        NoteLine();
    // Tells whose open ended. The watch's tries return early and never reach the user's
    // UserOpening and AskAfterFailure below.
    if (Watch.Attempting()) {
        // The watch's tries are quiet: a failure only goes on waiting.
        Watch.OpenFinished(failure);
        if (failure.empty())
            RememberAwaited();
        Note(failure.empty() ? Outcome::Opened(Line) : Outcome::Waits());
        return;
    }
    // Taken out as it is read, so a later finish cannot remember the same answer again.
    const std::optional<UserOpen> open = std::exchange(UserOpening, std::nullopt);
    if (failure.empty()) {
        if (open)
            UserLineOpened(*open);
        Note(Outcome::Opened(Line));
        return;
    }
    const bool askAgain = std::exchange(AskAfterFailure, false);
    Note(Outcome::Failure(failure, askAgain ? std::optional<std::string>(LastAnswer) : std::nullopt));
}

void Connection::LineLost(const std::string& message)
{
    if (Watch.Enabled()) {
        Watch.LineLost(message);
        Note(Outcome::Waits());
    } else {
        Note(Outcome::Failure(message));
    }
}

void Connection::UserLineOpened(const UserOpen& open)
{
    Watch.Opened(open.Target);
    Remember(open.Answer);
}

// Empties AwaitedAnswer as it remembers it, so later reopens of a lost line find nothing to
// remember.
void Connection::RememberAwaited()
{
    if (!AwaitedAnswer.empty())
        Remember(std::exchange(AwaitedAnswer, {}));
}

void Connection::Remember(const std::string& answer)
{
    // Guards OptionsInForce too: both are set together, and calling an empty std::function throws.
    if (Remembered != nullptr)
        Remembered->Remember(answer, OptionsInForce());
}

void Connection::Disconnect()
{
    Watch.Stop();
    TheLink.SerialClose();
    UserOpening.reset();
    AskAfterFailure = false;
}

Outcome Connection::ConnectOrWait(const std::string& answer)
{
    const std::optional<ConnectTarget> target = ParseConnectAnswer(answer, ModemLines);
    if (!Watch.Enabled() || !target)
        return With(Outcome::Asking(answer));
    Watch.OpenOrWait(*target);
    LastAnswer = answer;
    // A line open already is remembered below; otherwise the answer is parked until Reopen or
    // OpenFinished sees its port open.
    if (!TheLink.Connected()) {
        AwaitedAnswer = answer;
        return With(Outcome::Waits());
    }
    Remember(answer);
    return With(Outcome::Opened(Line));
}

std::string Connection::CurrentAnswer() const
{
    if (!TheLink.Connected())
        return {};
    const LineSettings& line = TheLink.LineInForce();
    return TheLink.PortAsNamed() + ':' + std::to_string(line.BaudRate) + ':' + FrameWord(line) + ':'
           + std::string(FlowWord(line.Flow));
}

Outcome Connection::ChangeSettings(const std::string& answer)
{
    if (const std::optional<ConnectAnswerFault> fault = FindConnectAnswerFault(answer))
        return With(Outcome::Failure(RefusedAnswerMessage(*fault)));
    // Set only once the answer is sound, and here because Connect does not set it.
    LastAnswer = answer;
    const ConnectTarget target = *ParseConnectAnswer(answer, ModemLines);
    if (!TheLink.Connected() || target.Port != TheLink.PortAsNamed())
        return Connect(answer);
    // Begins from the line in force, so the comparison below shows whether the answer changes
    // anything.
    LineSettings wanted = TheLink.LineInForce();
    ApplySettingsText(target.Settings, wanted);
    if (wanted == TheLink.LineInForce())
        return With({});
    if (!TheLink.ChangeLine(wanted))
        return Connect(answer);
    // A change in place does not pass through OpenLine, so the texts are renewed here.
    NoteLine();
    UserLineOpened({answer, target});
    return With(Outcome::Opened(Line));
}

bool Connection::ToggleModemLine(ModemLine line)
{
    if (!TheLink.ToggleModemLine(line))
        return false;
    NoteLine();
    return true;
}

bool Connection::SetModemLine(ModemLine line, bool on)
{
    if (!TheLink.SetModemLine(line, on))
        return false;
    NoteLine();
    return true;
}

bool Connection::RereadModemLines()
{
    if (!TheLink.RereadModemLines())
        return false;
    ModemText = TheLink.ModemLinesText();
    return true;
}

void Connection::NoteLine()
{
    Line = TheLink.LineSummary();
    ModemText = TheLink.ModemLinesText();
}

void Connection::Note(Outcome next)
{
    // The first failure is the one to tell: what follows it in the same
    // tick comes of it.
    if (Pending.What != Outcome::Kind::Failure && next.What != Outcome::Kind::Nothing)
        Pending = std::move(next);
}

// Noting first and taking after lets a failure left by a tick come out instead of the command's
// own outcome, and lets an empty outcome pass on whatever was pending.
Outcome Connection::With(Outcome next)
{
    Note(std::move(next));
    return TakeOutcome();
}
