/*
 * Runs the device's command line as a state machine, in which CurrentMode decides what the next
 * key, byte or tick means. Received bytes are split into keys, typed into the line editor at the
 * prompt, and a finished line is looked up in the command table. A command either appends its
 * answer to Output and shows the prompt again, or sets a mode that a later key, a tick or the end
 * of a job leaves. Long output stays in Job, and TakeOutput draws one piece from it per call, so
 * the caller has to keep calling Tick and TakeOutput.
 */
#include "simdevice/CommandInterpreter.h"

#include "simdevice/Checksum.h"

#include "simdevice/DemoDrawing.h"
#include "simdevice/DeviceTexts.h"
#include "simdevice/TerminalBytes.h"
#include "simdevice/TextStream.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Only the typed word is lowered, so the names in the table must be lower case: "LIST" finds
// "list". Words of different length never match.
bool SameWord(std::string_view typed, std::string_view name)
{
    auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; };
    return std::equal(typed.begin(), typed.end(), name.begin(), name.end(),
                      [&](char a, char b) { return lower(a) == b; });
}

constexpr std::string_view BreakText = "*BREAK*";

} // namespace

// Execute searches this table and Help prints it, so a new row is enough to make a command both
// known and listed. The count in the type, here and in the header, has to follow the rows.
const std::array<CommandInterpreter::Command, 10> CommandInterpreter::Commands{{
    {"help", "help", "this list", &CommandInterpreter::Help},
    {"banner", "banner", "the greeting again", &CommandInterpreter::ShowBanner},
    {"list", "list", "the program that run runs", &CommandInterpreter::List},
    {"run", "run", "the demo drawing, scaled to the graphics layer", &CommandInterpreter::Run},
    {"clear", "clear", "clear the text screen and the graphics layer", &CommandInterpreter::Clear},
    {"stream", "stream [N]", "N bytes of text lines, default 10M (suffix k or M)", &CommandInterpreter::Stream},
    {"colors", "colors", "the colour table", &CommandInterpreter::Colors},
    {"keys", "keys", "show the bytes of each key in hex, q ends", &CommandInterpreter::Keys},
    {"recv", "recv", "count pasted lines silently, report 2 s after the last", &CommandInterpreter::Recv},
    {"ping", "ping", "send ENQ and wait 1 s for the ACK", &CommandInterpreter::Ping},
}};

CommandInterpreter::CommandInterpreter(MsClock nowMs) : NowMs(std::move(nowMs)) {}

void CommandInterpreter::Connect()
{
    Reset();
    Output = Banner();
    ShowPrompt();
}

// Without a prompt after the job, the mode still returns to Prompt when the script has gone out,
// and typed commands work from then on.
void CommandInterpreter::ConnectWithScript(std::string script)
{
    Reset();
    StartJob(std::make_unique<TextSource>(std::move(script)), false);
}

// The receive counters, SizeReply and the wait times are left alone, because the commands that use
// them set them when they start.
void CommandInterpreter::Reset()
{
    CurrentMode = Mode::Prompt;
    Output.clear();
    Editor.Clear();
    Splitter.Reset();
    Job.reset();
}

void CommandInterpreter::Receive(std::string_view bytes)
{
    for (char ch : bytes)
        ReceiveByte(static_cast<std::uint8_t>(ch));
    // The end of a chunk also ends any key the splitter still holds, so a key is not kept waiting
    // for bytes that may never come.
    Splitter.Flush(KeyBatch);
    for (const std::string& key : KeyBatch)
        HandleKey(key);
    KeyBatch.clear();
}

void CommandInterpreter::ReceiveByte(std::uint8_t byte)
{
    // Pasted text is counted as it comes: it holds no escape sequences, and
    // splitting it into keys would only cost time.
    if (CurrentMode == Mode::Receiving) {
        HandleCount(static_cast<char>(byte));
        return;
    }
    // Keys are handled after each byte and not after the chunk, because a key can change the mode
    // for the byte behind it: once the return of "recv" is handled, pasted text in the same chunk
    // is counted.
    Splitter.Push(byte, KeyBatch);
    for (const std::string& key : KeyBatch)
        HandleKey(key);
    KeyBatch.clear();
}

void CommandInterpreter::HandleKey(const std::string& key)
{
    // A key of several bytes becomes '\0' here, which matches neither Ctrl+C nor the ACK.
    char ch = key.size() == 1 ? key.front() : '\0';
    // This comes before the Ctrl+C test, so in this mode Ctrl+C is described like other keys and
    // only q leaves.
    if (CurrentMode == Mode::ShowingKeys) {
        if (key == "q") {
            ShowPrompt();
            return;
        }
        Output += DescribeKey(key);
        Output += CrLf;
        return;
    }
    if (ch == CtrlC) {
        Interrupt();
        return;
    }
    switch (CurrentMode) {
    case Mode::Prompt:
        // Cursor and function keys have no meaning on this command line.
        if (key.size() == 1 && Editor.Type(static_cast<std::uint8_t>(ch), Output) == LineEditor::Outcome::LineDone)
            Execute(Editor.TakeLine());
        break;
    case Mode::AwaitingSize:
        HandleSizeReply(ch);
        break;
    case Mode::AwaitingAck:
        if (ch == ControlByte::Ack) {
            Output += "ACK received";
            Output += CrLf;
            ShowPrompt();
        }
        break;
    case Mode::Receiving:  // counted byte by byte, never split into keys
    case Mode::Sending:
    case Mode::ShowingKeys:
        break;
    }
}

// A carriage return ends a line, and text after the last one leaves a line open. "ab\rcd" gives 5
// bytes, one ended line and one open, which Tick reports as 2 lines. Ctrl+C is neither counted nor
// added to the checksum.
void CommandInterpreter::HandleCount(char ch)
{
    if (ch == CtrlC) {
        Interrupt();
        return;
    }
    LastInputMs = NowMs();
    ++CountedBytes;
    CountedChecksum = ChecksumStep(CountedChecksum, ch);
    CountedLineOpen = ch != '\r';
    if (ch == '\r')
        ++CountedLines;
}

// Collects the reply up to its carriage return. The 33rd character without one gives up and draws
// at the default size, as does a reply that cannot be parsed.
void CommandInterpreter::HandleSizeReply(char ch)
{
    if (ch != '\r') {
        SizeReply.push_back(ch);
        if (SizeReply.size() > MaxSizeReplyLength)
            StartDemo(DefaultGraphicsSize);
        return;
    }
    StartDemo(ParseSizeReply(SizeReply).value_or(DefaultGraphicsSize));
}

void CommandInterpreter::Tick()
{
    // The differences below are unsigned, so the clock must never run backwards: a start later
    // than now would wrap to a huge wait and time out at once.
    std::uint64_t now = NowMs();
    switch (CurrentMode) {
    case Mode::AwaitingSize:
        if (now - WaitStartMs >= AnswerTimeoutMs)
            StartDemo(DefaultGraphicsSize);
        break;
    case Mode::AwaitingAck:
        if (now - WaitStartMs >= AnswerTimeoutMs) {
            Output += "no answer";
            Output += CrLf;
            ShowPrompt();
        }
        break;
    case Mode::Receiving:
        // Recv sets LastInputMs when it starts, so if nothing is pasted the report still comes
        // after 2 s, with 0 lines and 0 bytes.
        if (now - LastInputMs >= ReceiveIdleMs) {
            std::uint64_t lines = CountedLines + (CountedLineOpen ? 1 : 0);
            Output += "received " + std::to_string(lines) + " lines, " + std::to_string(CountedBytes) + " bytes, checksum " +
                      ChecksumText(CountedChecksum);
            Output += CrLf;
            ShowPrompt();
        }
        break;
    case Mode::Prompt:
    case Mode::Sending:
    case Mode::ShowingKeys:
        break;
    }
}

// Queued text goes out ahead of the job's piece, which keeps the echo and messages in order. The
// limit holds for the piece only, not for the queued text.
std::string CommandInterpreter::TakeOutput(std::size_t maxPieceBytes)
{
    std::string out = std::exchange(Output, {});
    if (Job == nullptr)
        return out;
    std::string piece = Job->Next(maxPieceBytes);
    // An empty piece says nothing about the line, so the state of the piece before it stays.
    if (!piece.empty())
        JobAtLineStart = piece.back() == '\n';
    out += piece;
    // The job ends in the same call as its last piece. The prompt is added to out because Output
    // has already been taken; put there, it would wait for another call.
    if (Job->Done()) {
        Job.reset();
        CurrentMode = Mode::Prompt;
        if (PromptAfterJob) {
            if (!JobAtLineStart)
                out += CrLf;
            out += Prompt;
        }
    }
    return out;
}

void CommandInterpreter::Execute(std::string_view line)
{
    line = Trimmed(line);
    // Without a blank the search gives npos, which min turns into the line's length, so the
    // argument is empty. For "stream 2k" wordEnd is 6 and the argument is "2k".
    std::size_t wordEnd = std::min(line.find_first_of(" \t"), line.size());
    std::string_view word = line.substr(0, wordEnd);
    if (word.empty()) {
        ShowPrompt();
        return;
    }
    for (const Command& command : Commands) {
        if (SameWord(word, command.Name)) {
            (this->*command.Run)(Trimmed(line.substr(wordEnd)));
            return;
        }
    }
    Output += "unknown command \"";
    Output += word;
    Output += "\", type help for the list";
    Output += CrLf;
    ShowPrompt();
}

// What a break does: the running command stops where its output stands, and
// the prompt comes back with the text renditions reset. Ctrl+C is the break
// here: a break the terminal puts on a Linux pseudo-terminal's slave never
// reaches the master, neither as a byte nor as a packet-mode flag.
void CommandInterpreter::Interrupt()
{
    // Dropping the job discards what it has not yet handed out, while text already in Output still
    // goes out before the break message.
    Job.reset();
    Editor.Clear();
    Output += ResetRendition;
    Output += CrLf;
    Output += BreakText;
    Output += CrLf;
    ShowPrompt();
}

// Setting the mode here is what ends a wait or a receive, so a command that is finished must come
// through here, and one that goes on must set its own mode instead.
void CommandInterpreter::ShowPrompt()
{
    CurrentMode = Mode::Prompt;
    Output += Prompt;
}

void CommandInterpreter::StartJob(std::unique_ptr<ByteSource> job, bool promptAfter)
{
    Job = std::move(job);
    PromptAfterJob = promptAfter;
    // A job that produces nothing counts as standing at a line start, so its prompt follows
    // without an extra line break.
    JobAtLineStart = true;
    CurrentMode = Mode::Sending;
}

void CommandInterpreter::StartDemo(GraphicsSize size)
{
    StartJob(std::make_unique<TextSource>(DemoDrawing(size)), true);
}

void CommandInterpreter::ClearDrawing()
{
    Output += GraphicsLine("CLEAR", {0, 0, DefaultGraphicsSize.Width, DefaultGraphicsSize.Height});
}

void CommandInterpreter::Help(std::string_view)
{
    constexpr std::size_t SynopsisWidth = 14;
    // The demo drawing would cover the text.
    ClearDrawing();
    Output += "commands:";
    Output += CrLf;
    for (const Command& command : Commands) {
        std::string row = "  ";
        row += command.Synopsis;
        // Pads the row to 16 characters so that the help texts line up: "  help" gets 10 blanks. A
        // synopsis longer than 14 characters would be cut.
        row.resize(2 + SynopsisWidth, ' ');
        row += command.Help;
        Output += row;
        Output += CrLf;
    }
    Output += "Ctrl+C stops a running command.";
    Output += CrLf;
    ShowPrompt();
}

void CommandInterpreter::ShowBanner(std::string_view)
{
    Output += Banner();
    ShowPrompt();
}

void CommandInterpreter::List(std::string_view)
{
    Output += ProgramListing();
    ShowPrompt();
}

// Only asks for the layer's size. The drawing starts later, from HandleSizeReply or from the
// time-out in Tick. Clearing SizeReply matters, since the characters of an earlier reply are still
// in it.
void CommandInterpreter::Run(std::string_view)
{
    Output += SizeQuery();
    SizeReply.clear();
    WaitStartMs = NowMs();
    CurrentMode = Mode::AwaitingSize;
}

void CommandInterpreter::Clear(std::string_view)
{
    Output += EraseScreen;
    ClearDrawing();
    ShowPrompt();
}

void CommandInterpreter::Stream(std::string_view argument)
{
    std::optional<std::uint64_t> count =
        argument.empty() ? std::optional<std::uint64_t>(DefaultStreamBytes) : ParseByteCount(argument);
    // ParseByteCount gives no value for a bad argument, which is echoed in the message, and no job
    // starts.
    if (!count) {
        Output += "stream: \"";
        Output += argument;
        Output += "\" is not a byte count (digits, then k or M)";
        Output += CrLf;
        ShowPrompt();
        return;
    }
    StartJob(std::make_unique<TextStream>(*count), true);
}

void CommandInterpreter::Colors(std::string_view)
{
    ClearDrawing();
    Output += ColourTable();
    ShowPrompt();
}

void CommandInterpreter::Keys(std::string_view)
{
    Output += "press keys to see their bytes; q ends";
    Output += CrLf;
    CurrentMode = Mode::ShowingKeys;
}

void CommandInterpreter::Recv(std::string_view)
{
    Output += "receiving; paste the text now";
    Output += CrLf;
    CountedLines = 0;
    CountedBytes = 0;
    CountedChecksum = ChecksumStart;
    CountedLineOpen = false;
    // The silence is measured from here until the first byte arrives.
    LastInputMs = NowMs();
    CurrentMode = Mode::Receiving;
}

// The prompt stays away until HandleKey sees the ACK, Tick runs out of patience or Ctrl+C
// interrupts. Other keys are ignored meanwhile.
void CommandInterpreter::Ping(std::string_view)
{
    Output += ControlByte::Enq;
    WaitStartMs = NowMs();
    CurrentMode = Mode::AwaitingAck;
}
