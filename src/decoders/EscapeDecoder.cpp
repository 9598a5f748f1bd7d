#include "decoders/EscapeDecoder.h"

template <typename Screen>
BasicEscapeDecoder<Screen>::BasicEscapeDecoder(Screen& screen, ErrorList& errors) : Target(screen), Errors(errors)
{
    EscBuffer.reserve(MaxEscapeSequenceLength);
}

template <typename Screen>
void BasicEscapeDecoder<Screen>::EscFilter(std::uint8_t ch, std::string& out)
{
    // An ESC inside an open sequence is collected like any other byte and
    // ends it, unaccepted; it does not start a new one.
    if (ch == ControlByte::Esc)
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
        Finish(ApplyTwoCharacterSequence(Target, ch), EscBuffer, out);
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
    Finish(ApplyControlSequence(Target, ch, params), EscBuffer, out);
}

template <typename Screen>
void BasicEscapeDecoder<Screen>::Finish(bool accepted, std::string_view sequence, std::string& out)
{
    out.clear();
    if (!accepted)
        Reject(sequence, out);
    else
        EscDone();
}

template <typename Screen>
void BasicEscapeDecoder<Screen>::EscDone()
{
    EscBuffer.clear();
    EscActive = false;
}

template <typename Screen>
void BasicEscapeDecoder<Screen>::EscReject(std::string& out)
{
    Reject(EscBuffer, out);
}

template <typename Screen>
void BasicEscapeDecoder<Screen>::Reject(std::string_view sequence, std::string& out)
{
    Errors.Add("<ESC>", sequence.substr(sequence.empty() ? 0 : 1));
    out.assign(sequence);
    EscDone();
}

// A sequence that text begins is read where it lies, and one that an earlier
// call left open is finished from text: only what comes before text or goes
// on past its end is collected.
template <typename Screen>
std::size_t BasicEscapeDecoder<Screen>::TakeOtherSequence(std::string_view text, std::string& out)
{
    const std::size_t held = EscBuffer.size();
    if (text.empty())
        return 0;
    if (held == 0) {
        if (text[0] != ControlByte::Esc)
            return 0;
        if (text.size() == 1) {
            Collect(text, out);
            return 1;
        }
        Finish(ApplyTwoCharacterSequence(Target, static_cast<std::uint8_t>(text[1])), text.substr(0, 2), out);
        return 2;
    }
    // A lone ESC held waits for EscFilter, which tells by its next byte what
    // kind of sequence it is; one that holds as many bytes as the bound
    // allows was rejected there.
    if (held < 2 || held >= MaxEscapeSequenceLength || EscBuffer[1] != '[')
        return 0;
    ControlParameters params;
    const std::size_t final = params.ReadLeading(text.substr(0, std::min(text.size(), LastParameterIndex + 1 - held)));
    if (final == text.size()) {
        Collect(text, out);
        return final;
    }
    const auto finalByte = static_cast<std::uint8_t>(text[final]);
    if (IsParameterByte(finalByte))
        return 0;
    Collect(text.substr(0, final + 1), out);
    params.ReadLeading(std::string_view(EscBuffer).substr(2, EscBuffer.size() - 3));
    Finish(ApplyControlSequence(Target, finalByte, params), EscBuffer, out);
    return final + 1;
}

template <typename Screen>
void BasicEscapeDecoder<Screen>::Collect(std::string_view bytes, std::string& out)
{
    out.clear();
    EscActive = true;
    EscBuffer.append(bytes);
}

template class BasicEscapeDecoder<TextScreen>;
template class BasicEscapeDecoder<ScreenTarget>;
