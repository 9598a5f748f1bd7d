#pragma once

#include "decoders/ErrorList.h"
#include "decoders/NumberParsing.h"
#include "screen/TextScreen.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The longest escape sequence collected. Every sequence this terminal accepts
// is far shorter; one that reaches this length unfinished is rejected, so a
// stream of parameter bytes cannot hold memory or output back for ever.
inline constexpr std::size_t MaxEscapeSequenceLength = 64;
// ESC, "[" and a final byte around the parameters.
static_assert(MaxEscapeSequenceLength - 2 <= ControlParameters::MaxFields);

// The first stage of the inbound path: collects escape sequences, acts on the
// screen for those it knows and swallows them, and hands every other byte on.
// A sequence it does not accept is listed in the error list and handed on raw.
class EscapeDecoder {
public:
    EscapeDecoder(TextScreen& screen, ErrorList& errors);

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
        return EscActive ? 0 : std::min(text.find(EscapeChar), text.size());
    }

    // The fast path for a whole sequence at the start of text while none is
    // open: acts on it where it lies, exactly as EscFilter would byte by byte
    // (the same effect, error list entry and bytes handed on), and returns
    // its length, with handOn the bytes to hand on (a part of text: the
    // sequence when it is rejected, else empty). Returns 0 and changes
    // nothing when text does not begin with a sequence that ends within it
    // and within the length bound; EscFilter then takes it byte by byte.
    std::size_t EscFilterWhole(std::string_view text, std::string_view& handOn);

private:
    static constexpr char EscapeChar = 27;

    void Finish(bool accepted, std::string& out);
    void ListRejected(std::string_view sequence);

    TextScreen& Screen;
    ErrorList& Errors;
};
