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
    ListRejected(EscBuffer);
    out.assign(EscBuffer);
    EscDone();
}

void EscapeDecoder::ListRejected(std::string_view sequence)
{
    sequence.remove_prefix(sequence.empty() ? 0 : 1);
    Errors.Add("<ESC>", sequence);
}

std::size_t EscapeDecoder::EscFilterWhole(std::string_view text, std::string_view& handOn)
{
    if (EscActive || text.size() < 2 || text[0] != EscapeChar)
        return 0;
    const auto second = static_cast<std::uint8_t>(text[1]);
    std::size_t length = 2;
    bool accepted = false;
    if (second != '[') {
        accepted = ApplyTwoCharacterSequence(Screen, second);
    } else {
        // EscFilter rejects a sequence whose parameters reach the bound, at
        // the parameter byte that reaches it: leave that one to it.
        const std::size_t lastParameter = std::min(text.size(), MaxEscapeSequenceLength - 1);
        std::size_t final = 2;
        while (final < lastParameter && IsParameterByte(static_cast<std::uint8_t>(text[final])))
            ++final;
        if (final == text.size() || IsParameterByte(static_cast<std::uint8_t>(text[final])))
            return 0;
        accepted = ApplyControlSequence(Screen, static_cast<std::uint8_t>(text[final]), text.substr(2, final - 2));
        length = final + 1;
    }
    handOn = text.substr(0, accepted ? 0 : length);
    if (!accepted)
        ListRejected(handOn);
    return length;
}
