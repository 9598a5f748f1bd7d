#pragma once

#include "serial/PortEnumerator.h"
#include "terminal/AnswerOptions.h"

#include <string>
#include <string_view>
#include <vector>

// One ready answer for the connect prompt, and what identifies the board.
struct PortChoice {
    std::string Answer;    // "<port>:<baud>", with a frame and a flow control if the last answer had them
    std::string Details;   // description, maker, USB ids, e.g. "CP2102 (Silicon Labs) 10c4:ea60"
    // What picking it brings: a remembered answer's options.
    std::optional<AnswerOptions> Options = std::nullopt;
};

constexpr std::string_view DefaultBaud = "115200";

// The detected ports as answers with the baud, frame and flow control of
// the last answer a port opened with (115200 alone when there is none), in
// the order found.
std::vector<PortChoice> PortChoices(const std::vector<DetectedPort>& ports, std::string_view lastAnswer);

// The prompt's entries: the remembered answers first, in their order, then
// the detected ports' answers that are none of them. A remembered answer is
// "last used", with a detected port's details when it is that port's answer,
// and "with" its options when it was kept with them: "CH340 1a86:7523, last
// used with enter crlf, echo".
std::vector<PortChoice> RememberedFirst(const std::vector<AnswerWithOptions>& remembered,
                                        const std::vector<PortChoice>& detected);
