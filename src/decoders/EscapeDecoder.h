#pragma once

#include "decoders/ErrorList.h"
#include "decoders/EscapeActions.h"
#include "services/ControlBytes.h"
#include "decoders/NumberParsing.h"
#include "screen/ScreenTarget.h"
#include "screen/TextScreen.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

// The longest escape sequence collected. Every sequence this terminal accepts
// is far shorter; one that reaches this length unfinished is rejected, so a
// stream of parameter bytes cannot hold memory or output back for ever.
inline constexpr std::size_t MaxEscapeSequenceLength = 64;
// The longest sequence is ESC, "[", a final byte and at most this many
// fields between them, all of which convert.
static_assert(MaxEscapeSequenceLength - 2 <= ControlParameters::MaxFields);

// The first stage of the inbound path: collects escape sequences, acts on the
// screen for those it knows and swallows them, and hands every other byte on.
// A sequence it does not accept is listed in the error list and handed on raw.
// Screen is a ScreenTarget; the terminal's decoder knows it as the TextScreen,
// so that the screen's operations cost no virtual call (EscapeDecoder below).
template <typename Screen>
class BasicEscapeDecoder {
    static_assert(std::is_base_of_v<ScreenTarget, Screen>);

public:
    BasicEscapeDecoder(Screen& screen, ErrorList& errors);

    bool EscActive = false;
    std::string EscBuffer;  // the sequence so far, from its ESC; empty when none is open

    // Takes one received byte; out is replaced by the bytes to hand on.
    void EscFilter(std::uint8_t ch, std::string& out);

    // Ends the open sequence as accepted: nothing is handed on.
    void EscDone();

    // Ends the open sequence as rejected: one error list entry, and out is
    // replaced by the whole sequence as received.
    void EscReject(std::string& out);

    // The length of the start of text that EscFilter would hand on byte for
    // byte without changing its state, so that a caller can pass the run on
    // in one piece.
    std::size_t PassThroughLength(std::string_view text) const
    {
        if (EscActive || text.empty() || text.front() == ControlByte::Esc)
            return 0;
        return std::min(text.find(ControlByte::Esc), text.size());
    }

    // The fast path: takes at once the bytes of the sequence that text
    // begins, or of the control sequence already open, as far as they reach
    // within text, and returns how many it took. A sequence that ends there
    // is carried out (or rejected) exactly as EscFilter would do it byte by
    // byte: the same effect, list entry and bytes handed on, out being
    // replaced by them; one that goes on past text is collected as EscFilter
    // would collect it. A sequence that text begins is read where it lies.
    // Returns 0, having changed nothing, where EscFilter must take the next
    // byte: no sequence there, an open one before its "[", or a parameter
    // byte that reaches the length bound.
    std::size_t EscFilterSequence(std::string_view text, std::string& out)
    {
        if (!EscActive && text.size() >= 2 && text[0] == ControlByte::Esc && text[1] == '[')
            return TakeControlSequence(text, out);
        return TakeOtherSequence(text, out);
    }

private:
    // The last index at which a control sequence may hold a parameter byte;
    // at the next, EscFilter rejects one.
    static constexpr std::size_t LastParameterIndex = MaxEscapeSequenceLength - 2;

    static bool IsParameterByte(std::uint8_t ch) { return (ch >= '0' && ch <= '9') || ch == ';'; }

    // A control sequence that text begins with while none is open, by far
    // the most common case: the parameters are read and the sequence carried
    // out in one function, with the reading and the dispatch inlined.
    [[gnu::flatten]] std::size_t TakeControlSequence(std::string_view text, std::string& out)
    {
        ControlParameters params;
        const std::size_t final = 2 + params.ReadLeading(text.substr(2));
        // A parameter byte at the length bound, where EscFilter rejects.
        if (final >= MaxEscapeSequenceLength)
            return 0;
        if (final == text.size()) {
            Collect(text, out);
            return final;
        }
        const auto finalByte = static_cast<std::uint8_t>(text[final]);
        out.clear();
        if (!ApplyControlSequence(Target, finalByte, params))
            Reject(text.substr(0, final + 1), out);
        return final + 1;
    }

    // The two-character sequences, a lone ESC and a control sequence an
    // earlier call left open.
    std::size_t TakeOtherSequence(std::string_view text, std::string& out);
    void Finish(bool accepted, std::string_view sequence, std::string& out);
    // Lists the sequence, which may be the collected one, and hands it on
    // through out; ends it.
    void Reject(std::string_view sequence, std::string& out);
    void Collect(std::string_view bytes, std::string& out);

    Screen& Target;
    ErrorList& Errors;
};

using EscapeDecoder = BasicEscapeDecoder<TextScreen>;
