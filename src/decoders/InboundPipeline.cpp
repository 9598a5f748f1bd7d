#include "decoders/InboundPipeline.h"

std::size_t InboundPipeline::FeedUntil(std::string_view text, const StopCheck* stop)
{
    // Only UTF-8 has characters that a sequence can cut short: without it
    // the runs look for none.
    return Interpreter.ReadsUtf8() ? FeedRuns<true>(text, stop) : FeedRuns<false>(text, stop);
}

template <bool Utf8>
std::size_t InboundPipeline::FeedRuns(std::string_view text, const StopCheck* stop)
{
    std::string_view rest = text;
    if (Utf8)
        EndCharacterBefore(rest);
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
                if (Utf8)
                    EndCharacterBefore(rest);
                continue;
            }
            const std::size_t run = Escape.PassThroughLength(rest);
            const std::size_t passed = FeedGraphics<Utf8>(rest.substr(0, run), stop);
            rest.remove_prefix(passed);
            if (passed < run)
                break;
            if (Utf8)
                EndCharacterBefore(rest);
            continue;
        }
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
        FeedGraphics<Utf8>(EscOut, nullptr);
        if (StopsAfter(commands, stop))
            break;
        if (Utf8)
            EndCharacterBefore(rest);
    }
    return text.size() - rest.size();
}

template <bool Utf8>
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
        if (Utf8)
            EndCharacterBefore(rest);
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
    // The cheap looks first: a byte by byte reference is still measured.
    if (ch == static_cast<std::uint8_t>(ControlByte::Esc) && !Escape.EscActive && Interpreter.CharacterPending())
        [[unlikely]] Interpreter.EndCharacter();
    Escape.EscFilter(ch, EscOut);
    for (const char escOut : EscOut) {
        if (escOut == ControlByte::Dle && !Graphics.DleActive && Interpreter.CharacterPending()) [[unlikely]]
            Interpreter.EndCharacter();
        Graphics.DleFilter(static_cast<std::uint8_t>(escOut), DleOut);
        for (char dleOut : DleOut)
            Interpreter.EmitChar(static_cast<std::uint8_t>(dleOut));
    }
}
