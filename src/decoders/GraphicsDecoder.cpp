#include "decoders/GraphicsDecoder.h"

#include "decoders/GraphicsCommand.h"

#include <utility>

GraphicsDecoder::GraphicsDecoder(GraphicsTarget& target, ErrorList& errors, AnswerSink& answers)
    : Target(target), Errors(errors), Answers(answers)
{
    DleBuffer.reserve(MaxGraphicsLineLength);
}

void GraphicsDecoder::DleFilter(std::uint8_t ch, std::string& out)
{
    const char byte = static_cast<char>(ch);
    // Only the byte right after a command's CR may be its LF: a device that
    // ends a command with CR alone must not lose the LF of a later text line.
    if (std::exchange(DleSwallowLF, false) && byte == ControlByte::Lf) {
        out.clear();
        return;
    }
    // A DLE inside an open line is collected (it separates like any control
    // code); it does not start a new line.
    if (byte == ControlByte::Dle)
        DleActive = true;
    if (!DleActive) {
        out.assign(1, byte);
        return;
    }
    out.clear();
    DleBuffer.push_back(byte);
    if (byte == ControlByte::Cr)
        CompleteLine(out);
    else if (DleBuffer.size() >= MaxGraphicsLineLength)
        DleReject(out);
}

void GraphicsDecoder::CompleteLine(std::string& out)
{
    const std::optional<GraphicsCommand> command = ParseGraphicsLine(DleBuffer);
    if (!command) {
        DleReject(out);
        return;
    }
    // The line is closed before the overlay or the port is called, so that
    // anything they set off finds the decoder idle.
    DleDone();
    RunGraphicsCommand(*command, Target, Answers);
    ++Carried;
}

void GraphicsDecoder::DleDone()
{
    DleBuffer.clear();
    DleActive = false;
    DleSwallowLF = true;
}

void GraphicsDecoder::DleReject(std::string& out)
{
    // The entry holds the line between its DLE and its closing CR; a line cut
    // off at the length bound has no CR.
    std::string_view line(DleBuffer);
    line.remove_prefix(line.empty() ? 0 : 1);
    if (!line.empty() && line.back() == ControlByte::Cr)
        line.remove_suffix(1);
    Errors.Add("<DLE>", line);
    out.assign(DleBuffer);
    DleBuffer.clear();
    DleActive = false;
}
