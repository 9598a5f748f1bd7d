#include "decoders/EscapeDecoder.h"

#include "decoders/EscapeActions.h"

namespace {

bool IsParameterByte(std::uint8_t ch) { return (ch >= '0' && ch <= '9') || ch == ';'; }

} // namespace

EscapeDecoder::EscapeDecoder(TextScreen& screen, ErrorList& errors) : Screen(screen), Errors(errors)
{
    EscBuffer.reserve(MaxEscapeSequenceLength);
}

void EscapeDecoder::EscFilter(std::uint8_t ch, std::string& out)
{
    // An ESC inside an open sequence is collected like any other byte and
    // ends it, unaccepted; it does not start a new one.
    if (ch == EscapeChar)
        EscActive = true;
    if (!EscActive) {
        out.assign(1, static_cast<char>(ch));
        return;
    }
    out.clear();
    EscBuffer.push_back(static_cast<char>(ch));
    const std::size_t length = EscBuffer.size();
    if (length == 1)
        return;
    if (EscBuffer[1] != '[') {
        Finish(ApplyTwoCharacterSequence(Screen, ch), out);
        return;
    }
    if (length == 2)
        return;
    if (IsParameterByte(ch)) {
        if (length >= MaxEscapeSequenceLength)
            EscReject(out);
        return;
    }
    const std::string_view params(EscBuffer.data() + 2, length - 3);
    Finish(ApplyControlSequence(Screen, ch, params), out);
}

void EscapeDecoder::Finish(bool accepted, std::string& out)
{
    if (accepted)
        EscDone();
    else
        EscReject(out);
}

void EscapeDecoder::EscDone()
{
    EscBuffer.clear();
    EscActive = false;
}

void EscapeDecoder::EscReject(std::string& out)
{
    std::string_view afterEscape(EscBuffer);
    afterEscape.remove_prefix(afterEscape.empty() ? 0 : 1);
    Errors.Add("<ESC>", afterEscape);
    out.assign(EscBuffer);
    EscDone();
}
