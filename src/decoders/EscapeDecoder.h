#pragma once

#include "decoders/ErrorList.h"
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
        if (EscActive || text.empty() || text.front() == EscapeChar)
            return 0;
        return std::min(text.find(EscapeChar), text.size());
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
    std::size_t EscFilterSequence(std::string_view text, std::string& out);

private:
    static constexpr char EscapeChar = 27;

    void Finish(bool accepted, std::string& out);
    void ListRejected(std::string_view sequence);
    std::size_t TakeSequence(std::string_view text, std::string& out);
    std::size_t ContinueControlSequence(std::string_view text, std::string& out);
    void Collect(std::string_view bytes);

    Screen& Target;
    ErrorList& Errors;
};

using EscapeDecoder = BasicEscapeDecoder<TextScreen>;
