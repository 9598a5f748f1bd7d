#include "decoders/InboundPipeline.h"

void InboundPipeline::Feed(std::string_view text)
{
    while (!text.empty()) {
        const std::size_t run = Escape.PassThroughLength(text);
        if (run > 0) {
            FeedGraphics(text.substr(0, run));
            text.remove_prefix(run);
            continue;
        }
        Escape.EscFilter(static_cast<std::uint8_t>(text.front()), EscOut);
        text.remove_prefix(1);
        FeedGraphics(EscOut);
    }
}

void InboundPipeline::FeedGraphics(std::string_view text)
{
    while (!text.empty()) {
        const std::size_t run = Graphics.PassThroughLength(text);
        if (run > 0) {
            Interpreter.EmitText(text.substr(0, run));
            text.remove_prefix(run);
            continue;
        }
        Graphics.DleFilter(static_cast<std::uint8_t>(text.front()), DleOut);
        text.remove_prefix(1);
        Interpreter.EmitText(DleOut);
    }
}

void InboundPipeline::FeedByte(std::uint8_t ch)
{
    Escape.EscFilter(ch, EscOut);
    for (char escOut : EscOut) {
        Graphics.DleFilter(static_cast<std::uint8_t>(escOut), DleOut);
        for (char dleOut : DleOut)
            Interpreter.EmitChar(static_cast<std::uint8_t>(dleOut));
    }
}
