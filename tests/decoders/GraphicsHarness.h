#pragma once

#include "decoders/ErrorList.h"
#include "decoders/EscapeDecoder.h"
#include "decoders/GraphicsDecoder.h"
#include "decoders/InboundPipeline.h"
#include "support/RecordingGraphics.h"
#include "support/ScreenHarness.h"

#include <string>
#include <string_view>
#include <vector>

// The device's side of the graphics replies: it takes them while PortOpen is
// set, and they are lost otherwise, as on the serial link.
struct ReplyPort final : AnswerSink {
    bool PortOpen = true;
    std::vector<std::string> Replies;
    void Answer(std::string_view reply) override
    {
        if (PortOpen)
            Replies.emplace_back(reply);
    }
};

// A screen behind the graphics decoder, over a recording overlay: what the
// decoder hands on goes to the interpreter byte by byte, and is kept for the
// test to read.
struct GraphicsHarness : ScreenHarness {
    RecordingGraphics Overlay;
    ErrorList Errors;
    ReplyPort Device;
    GraphicsDecoder Decoder{Overlay, Errors, Device};
    std::string Out;
    std::string HandedOn;

    void Feed(std::string_view bytes)
    {
        for (char ch : bytes) {
            Decoder.DleFilter(static_cast<std::uint8_t>(ch), Out);
            HandedOn += Out;
            Emit(Out);
        }
    }
};

// The whole inbound path: escape decoder, graphics decoder, interpreter,
// sharing one error list as the session does.
struct PipelineHarness : GraphicsHarness {
    EscapeDecoder Escape{Screen, Errors};
    InboundPipeline Pipeline{Escape, Decoder, Interpreter};
};

// DLE, the text, CR.
inline std::string Line(std::string_view text) { return "\x10" + std::string(text) + "\r"; }
