#pragma once

#include "decoders/EscapeDecoder.h"
#include "decoders/GraphicsDecoder.h"
#include "screen/CharInterpreter.h"

#include <cstdint>
#include <string>
#include <string_view>

// Received bytes through the escape decoder, then the graphics decoder, then
// the character interpreter. Runs that a decoder would hand on unchanged go
// on in one piece, so plain text costs a search and a block draw instead of
// a call per byte and stage.
class InboundPipeline {
public:
    InboundPipeline(EscapeDecoder& escape, GraphicsDecoder& graphics, CharInterpreter& interpreter)
        : Escape(escape), Graphics(graphics), Interpreter(interpreter)
    {
    }

    void Feed(std::string_view text);

    // One byte through every stage on its own, as the pump reads it.
    void FeedByte(std::uint8_t ch);

private:
    // What the escape decoder handed on, through the rest of the path.
    void FeedGraphics(std::string_view text);

    EscapeDecoder& Escape;
    GraphicsDecoder& Graphics;
    CharInterpreter& Interpreter;
    std::string EscOut;
    std::string DleOut;
};
