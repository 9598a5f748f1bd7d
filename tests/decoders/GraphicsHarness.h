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

// A screen behind the graphics decoder, over a recording overlay: what the
// decoder hands on goes to the interpreter byte by byte, and is kept for the
// test to read. The port takes replies while PortOpen is set and ignores them
// otherwise, as the serial link does.
struct GraphicsHarness : ScreenHarness {
    RecordingGraphics Overlay;
    ErrorList Errors;
    bool PortOpen = true;
    std::vector<std::string> Replies;
    GraphicsDecoder Decoder{Overlay, Errors, [this](std::string_view reply) {
                                if (PortOpen)
                                    Replies.emplace_back(reply);
                            }};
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
