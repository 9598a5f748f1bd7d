#pragma once

#include "decoders/ErrorList.h"
#include "decoders/GraphicsDispatch.h"
#include "graphics/GraphicsTarget.h"
#include "services/ControlBytes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The longest command line collected, counting its DLE. Every command this
// terminal accepts is far shorter. The byte that brings an open line to this
// length is collected, and unless it is the closing CR the line is rejected
// with it, so a DLE followed by endless text can neither hold the screen back
// nor grow memory.
inline constexpr std::size_t MaxGraphicsLineLength = 256;

// The second stage of the inbound path: collects command lines (DLE ... CR),
// carries out those it knows on the overlay, or answers the size query on the
// port, and swallows them together with an LF right after their CR. Every
// other byte is handed on. A line it does not accept is listed in the error
// list and handed on raw.
class GraphicsDecoder {
public:
    // The size query is answered through answers, at once.
    GraphicsDecoder(GraphicsTarget& target, ErrorList& errors, AnswerSink& answers);

    bool DleActive = false;
    std::string DleBuffer;  // the line so far, from its DLE; empty when none is open
    bool DleSwallowLF = false;  // after a command: an LF as the very next byte is dropped

    // Takes one byte from the escape decoder; out is replaced by the bytes to hand on.
    void DleFilter(std::uint8_t ch, std::string& out);

    // Ends the open line as accepted: nothing is handed on, and an LF as the
    // next byte is dropped.
    void DleDone();

    // Ends the open line as rejected: one error list entry, and out is
    // replaced by the whole line as received.
    void DleReject(std::string& out);

    // How many commands have been carried out, so that a caller can tell
    // which byte completed one.
    std::size_t CommandsCarriedOut() const { return Carried; }

    // The length of the start of text that DleFilter would hand on byte for
    // byte without changing its state, so that a caller can pass the run on
    // in one piece.
    std::size_t PassThroughLength(std::string_view text) const
    {
        if (DleActive || DleSwallowLF)
            return 0;
        return std::min(text.find(ControlByte::Dle), text.size());
    }

private:

    void CompleteLine(std::string& out);

    GraphicsTarget& Target;
    ErrorList& Errors;
    AnswerSink& Answers;
    std::size_t Carried = 0;
};
