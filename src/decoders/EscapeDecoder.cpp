#include "decoders/EscapeDecoder.h"

#include "decoders/EscapeActions.h"

namespace {

bool IsParameterByte(std::uint8_t ch) { return (ch >= '0' && ch <= '9') || ch == ';'; }

} // namespace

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
        Finish(ApplyTwoCharacterSequence(Target, ch), out);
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
    Finish(ApplyControlSequence(Target, ch, params), out);
}

template <typename Screen>
void BasicEscapeDecoder<Screen>::Finish(bool accepted, std::string& out)
{
    if (accepted)
        EscDone();
    else
        EscReject(out);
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
    ListRejected(EscBuffer);
    out.assign(EscBuffer);
    EscDone();
}

template <typename Screen>
void BasicEscapeDecoder<Screen>::ListRejected(std::string_view sequence)
{
    sequence.remove_prefix(sequence.empty() ? 0 : 1);
    Errors.Add("<ESC>", sequence);
}

template <typename Screen>
std::size_t BasicEscapeDecoder<Screen>::EscFilterSequence(std::string_view text, std::string& out)
{
    return EscActive ? ContinueControlSequence(text, out) : TakeSequence(text, out);
}

namespace {

// The last index at which a control sequence may hold a parameter byte; at
// the next, EscFilter rejects one.
constexpr std::size_t LastParameterIndex = MaxEscapeSequenceLength - 2;

// Where the parameters that start text end: at the first other byte, or
// after `most` of them.
std::size_t ParametersEnd(std::string_view text, std::size_t most)
{
    const std::size_t end = std::min(text.size(), most);
    std::size_t at = 0;
    while (at < end && IsParameterByte(static_cast<std::uint8_t>(text[at])))
        ++at;
    return at;
}

} // namespace

template <typename Screen>
std::size_t BasicEscapeDecoder<Screen>::TakeSequence(std::string_view text, std::string& out)
{
    if (text.empty() || text[0] != EscapeChar)
        return 0;
    if (text.size() == 1) {
        out.clear();
        Collect(text);
        return 1;
    }
    const auto second = static_cast<std::uint8_t>(text[1]);
    std::size_t length = 2;
    bool accepted = false;
    if (second != '[') {
        accepted = ApplyTwoCharacterSequence(Target, second);
    } else {
        ControlParameters params;
        const std::string_view afterBracket = text.substr(2);
        const std::size_t final = params.ReadLeading(afterBracket.substr(0, LastParameterIndex - 1));
        if (final == afterBracket.size()) {
            // The text ends inside the parameters, short of the bound.
            out.clear();
            Collect(text);
            return text.size();
        }
        if (IsParameterByte(static_cast<std::uint8_t>(afterBracket[final])))
            return 0;
        accepted = ApplyControlSequence(Target, static_cast<std::uint8_t>(afterBracket[final]), params);
        length = 2 + final + 1;
    }
    out.clear();
    if (!accepted) {
        const std::string_view sequence = text.substr(0, length);
        ListRejected(sequence);
        out.assign(sequence);
    }
    return length;
}

template <typename Screen>
std::size_t BasicEscapeDecoder<Screen>::ContinueControlSequence(std::string_view text, std::string& out)
{
    // Only a control sequence past its "[" goes on here. It holds fewer
    // bytes than the bound, or EscFilter would have rejected it.
    const std::size_t held = EscBuffer.size();
    if (text.empty() || held < 2 || EscBuffer[1] != '[' || held >= MaxEscapeSequenceLength)
        return 0;
    const std::size_t final = ParametersEnd(text, LastParameterIndex + 1 - held);
    if (final < text.size() && IsParameterByte(static_cast<std::uint8_t>(text[final])))
        return 0;
    out.clear();
    if (final == text.size()) {
        Collect(text);
        return text.size();
    }
    // What EscFilter would have collected byte by byte.
    Collect(text.substr(0, final + 1));
    const std::string_view params(EscBuffer.data() + 2, EscBuffer.size() - 3);
    Finish(ApplyControlSequence(Target, static_cast<std::uint8_t>(text[final]), params), out);
    return final + 1;
}

template <typename Screen>
void BasicEscapeDecoder<Screen>::Collect(std::string_view bytes)
{
    EscActive = true;
    EscBuffer.append(bytes);
}

template class BasicEscapeDecoder<TextScreen>;
template class BasicEscapeDecoder<ScreenTarget>;
