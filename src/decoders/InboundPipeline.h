#pragma once

#include "decoders/EscapeDecoder.h"
#include "decoders/GraphicsDecoder.h"
#include "screen/CharInterpreter.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Received bytes through the escape decoder, then the graphics decoder, then
// the character interpreter. Runs that a decoder would hand on unchanged go
// on in one piece, and whole escape sequences are read where they lie, so
// plain text costs a search and a block draw, and a sequence one dispatch,
// instead of a call per byte and stage.
class InboundPipeline {
public:
    // Asked after each carried-out graphics command: true to stop there.
    using StopCheck = std::function<bool()>;

    InboundPipeline(EscapeDecoder& escape, GraphicsDecoder& graphics, CharInterpreter& interpreter)
        : Escape(escape), Graphics(graphics), Interpreter(interpreter)
    {
    }

    void Feed(std::string_view text) { FeedUntil(text, nullptr); }

    // Like Feed, but stops after a graphics command once stop says so, since
    // one command can cost a millisecond or more. Returns how many bytes of
    // text it took; the rest have reached no stage.
    std::size_t Feed(std::string_view text, const StopCheck& stop) { return FeedUntil(text, &stop); }

    // One byte through every stage on its own, as the pump reads it.
    void FeedByte(std::uint8_t ch);

private:
    std::size_t FeedUntil(std::string_view text, const StopCheck* stop);
    template <bool Utf8>
    std::size_t FeedRuns(std::string_view text, const StopCheck* stop);
    // What the escape decoder handed on, through the rest of the path; the
    // number of bytes taken, all of them unless it stopped.
    template <bool Utf8>
    std::size_t FeedGraphics(std::string_view text, const StopCheck* stop);
    // A character that the interpreter has begun and that the ESC or DLE
    // text begins with cuts short, since the decoders take it, ends now (as
    // it does, byte by byte, in FeedByte). Looked at where a slice begins
    // and where the interpreter has had bytes since, never in a sequence's
    // own path.
    void EndCharacterBefore(std::string_view text)
    {
        if (Interpreter.CharacterPending() && !text.empty() && !Escape.EscActive
            && (text.front() == ControlByte::Esc || (text.front() == ControlByte::Dle && !Graphics.DleActive)))
            Interpreter.EndCharacter();
    }
    // Whether a command was carried out since the count was commandsBefore
    // and stop then says to stop.
    bool StopsAfter(std::size_t commandsBefore, const StopCheck* stop) const
    {
        return stop != nullptr && Graphics.CommandsCarriedOut() != commandsBefore && (*stop)();
    }

    EscapeDecoder& Escape;
    GraphicsDecoder& Graphics;
    CharInterpreter& Interpreter;
    std::string EscOut;
    std::string DleOut;
};
