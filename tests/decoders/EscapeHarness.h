#pragma once

#include "decoders/EscapeDecoder.h"
#include "decoders/ErrorList.h"
#include "support/PipelineFeeding.h"
#include "support/RecordingScreen.h"
#include "support/ScreenHarness.h"

#include <string>
#include <string_view>

// The decoder over a screen that records the operations the sequences ask
// for. What the decoder hands on is kept for the test to read.
struct RecordingEscapeHarness {
    RecordingScreen Screen;
    ErrorList Errors;
    BasicEscapeDecoder<ScreenTarget> Decoder{Screen, Errors};
    std::string Out;
    std::string HandedOn;

    void Feed(std::string_view bytes)
    {
        FeedByteByByte(Decoder, bytes, Out, [this](std::string_view handed) { HandedOn.append(handed); });
    }
};

// A real screen behind the escape decoder: what the decoder hands on goes to
// the interpreter byte by byte, and is kept for the test to read.
struct EscapeHarness : ScreenHarness {
    ErrorList Errors;
    EscapeDecoder Decoder{Screen, Errors};
    std::string Out;
    std::string HandedOn;

    void Feed(std::string_view bytes)
    {
        FeedByteByByte(Decoder, bytes, Out, [this](std::string_view handed) {
            HandedOn.append(handed);
            Emit(handed);
        });
    }
};
