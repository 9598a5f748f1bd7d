#include "decoders/InboundPipeline.h"

std::size_t InboundPipeline::FeedUntil(std::string_view text, const StopCheck* stop)
{
    std::string_view rest = text;
    while (!rest.empty()) {
        if (!Escape.EscActive && rest.front() != ControlByte::Esc) {
            // Text that neither decoder holds back: the printable run, or a
            // control code but ESC and DLE, straight to the interpreter.
            if (!Graphics.DleActive && !Graphics.DleSwallowLF && rest.front() != ControlByte::Dle) {
                std::size_t plain = Interpreter.EmitPrintable(rest);
                if (plain == 0) {
                    Interpreter.EmitChar(static_cast<std::uint8_t>(rest.front()));
                    plain = 1;
                }
                rest.remove_prefix(plain);
                continue;
            }
            const std::size_t run = Escape.PassThroughLength(rest);
            const std::size_t passed = FeedGraphics(rest.substr(0, run), stop);
            rest.remove_prefix(passed);
            if (passed < run)
                break;
            continue;
        }
        if (!Escape.EscActive)
            Interpreter.EndCharacter();
        std::size_t sequence = Escape.EscFilterSequence(rest, EscOut);
        if (sequence == 0) {
            Escape.EscFilter(static_cast<std::uint8_t>(rest.front()), EscOut);
            sequence = 1;
        }
        rest.remove_prefix(sequence);
        if (EscOut.empty())
            continue;
        // What a sequence hands on came from bytes already taken, so it goes
        // on whole; a command it completes can only stop what follows.
        const std::size_t commands = Graphics.CommandsCarriedOut();
        FeedGraphics(EscOut, nullptr);
        if (StopsAfter(commands, stop))
            break;
    }
    return text.size() - rest.size();
}

std::size_t InboundPipeline::FeedGraphics(std::string_view text, const StopCheck* stop)
{
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t run = Graphics.PassThroughLength(rest);
        if (run > 0) {
            Interpreter.EmitText(rest.substr(0, run));
            rest.remove_prefix(run);
            continue;
        }
        const std::size_t commands = Graphics.CommandsCarriedOut();
        if (rest.front() == ControlByte::Dle && !Graphics.DleActive)
            Interpreter.EndCharacter();
        Graphics.DleFilter(static_cast<std::uint8_t>(rest.front()), DleOut);
        rest.remove_prefix(1);
        if (!DleOut.empty())
            Interpreter.EmitText(DleOut);
        if (StopsAfter(commands, stop))
            break;
    }
    return text.size() - rest.size();
}

void InboundPipeline::FeedByte(std::uint8_t ch)
{
    if (ch == ControlByte::Esc && !Escape.EscActive)
        Interpreter.EndCharacter();
    Escape.EscFilter(ch, EscOut);
    for (char escOut : EscOut) {
        if (escOut == ControlByte::Dle && !Graphics.DleActive)
            Interpreter.EndCharacter();
        Graphics.DleFilter(static_cast<std::uint8_t>(escOut), DleOut);
        for (char dleOut : DleOut)
            Interpreter.EmitChar(static_cast<std::uint8_t>(dleOut));
    }
}
