#pragma once

#include "simdevice/ByteSource.h"
#include "simdevice/GraphicsSize.h"
#include "simdevice/KeySplitter.h"
#include "simdevice/LineEditor.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Milliseconds from some fixed start; tests pass a clock they move by hand.
using MsClock = std::function<std::uint64_t()>;

// The simulated microcontroller's monitor: a prompt, a line editor with echo
// and a handful of commands. Bytes from the terminal go in through Receive,
// time goes in through Tick, and everything the device sends comes out of
// TakeOutput; nothing here touches the line itself.
class CommandInterpreter {
public:
    static constexpr std::uint64_t AnswerTimeoutMs = 1000;  // ping's ACK, the size reply
    static constexpr std::uint64_t ReceiveIdleMs = 2000;    // recv reports after this silence
    static constexpr std::uint64_t DefaultStreamBytes = 10 * 1024 * 1024;
    // A running command hands out at most this much per TakeOutput, so that a
    // Ctrl+C stops it soon.
    static constexpr std::size_t DefaultPieceBytes = 16384;
    // The size reply is a few characters; a longer one is garbage.
    static constexpr std::size_t MaxSizeReplyLength = 32;

    explicit CommandInterpreter(MsClock nowMs);

    // A terminal has opened the line: whatever was going on is dropped, and
    // the banner and a prompt go out.
    void Connect();
    // The same, but the script's bytes go out instead of banner and prompt.
    void ConnectWithScript(std::string script);

    void Receive(std::string_view bytes);
    // Checks the time-outs of the commands that wait.
    void Tick();

    bool HasOutput() const { return !Output.empty() || Job != nullptr; }
    // Everything queued, plus the next piece of a running command's output.
    std::string TakeOutput(std::size_t maxPieceBytes = DefaultPieceBytes);

private:
    enum class Mode { Prompt, Sending, AwaitingSize, AwaitingAck, Receiving, ShowingKeys };

    struct Command {
        std::string_view Name;
        std::string_view Synopsis;
        std::string_view Help;
        void (CommandInterpreter::*Run)(std::string_view argument);
    };
    static const std::array<Command, 10> Commands;

    void Reset();
    void ReceiveByte(std::uint8_t byte);
    void HandleKey(const std::string& key);
    void HandleCount(char ch);
    void HandleSizeReply(char ch);
    void Execute(std::string_view line);
    void Interrupt();
    void ShowPrompt();
    void StartJob(std::unique_ptr<ByteSource> job, bool promptAfter);
    void StartDemo(GraphicsSize size);
    // Clears the graphics layer, where the demo may have drawn.
    void ClearDrawing();

    void Help(std::string_view argument);
    void ShowBanner(std::string_view argument);
    void List(std::string_view argument);
    void Run(std::string_view argument);
    void Clear(std::string_view argument);
    void Stream(std::string_view argument);
    void Colors(std::string_view argument);
    void Keys(std::string_view argument);
    void Recv(std::string_view argument);
    void Ping(std::string_view argument);

    MsClock NowMs;
    Mode CurrentMode = Mode::Prompt;
    std::string Output;
    LineEditor Editor;
    KeySplitter Splitter;
    std::vector<std::string> KeyBatch;

    std::unique_ptr<ByteSource> Job;
    bool PromptAfterJob = false;
    bool JobAtLineStart = true;

    std::uint64_t WaitStartMs = 0;  // AwaitingSize, AwaitingAck: since when
    std::string SizeReply;

    std::uint64_t LastInputMs = 0;  // Receiving
    std::uint64_t CountedLines = 0;
    std::uint64_t CountedBytes = 0;
    std::uint32_t CountedChecksum = 0;
    bool CountedLineOpen = false;
};
