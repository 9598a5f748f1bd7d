#pragma once

#include "terminal/ConnectAnswer.h"
#include "terminal/KeyMapping.h"

#include <optional>
#include <string>
#include <string_view>

// The line's own options an answer was used with, which come back with it
// when it is picked again: what Enter sends (--enter), the echo (--echo,
// Alt+E), --utf8 and the modem lines asked for at open (--dtr, --rts).
struct AnswerOptions {
    EnterSends Enter = EnterSends::Cr;
    bool Echo = false;
    bool Utf8 = false;
    ModemLinesAtOpen ModemLines;

    friend bool operator==(const AnswerOptions& a, const AnswerOptions& b)
    {
        return a.Enter == b.Enter && a.Echo == b.Echo && a.Utf8 == b.Utf8 && a.ModemLines.Dtr == b.ModemLines.Dtr &&
               a.ModemLines.Rts == b.ModemLines.Rts;
    }
};

// An answer, and the options it runs with when it brings its own: one
// remembered with them, and picked again. Nothing keeps the options in force.
struct AnswerWithOptions {
    std::string Answer;
    std::optional<AnswerOptions> Options;

    friend bool operator==(const AnswerWithOptions&, const AnswerWithOptions&) = default;
};

// As a file keeps them, one word without a space or a colon:
// "enter=crlf,echo,utf8,dtr=on,rts=off", Enter's always and first, the others
// only when on or asked for.
std::string AnswerOptionsWord(const AnswerOptions& options);
// Nothing for a word that is not one AnswerOptionsWord makes: an option not
// known, one given twice or without Enter's.
std::optional<AnswerOptions> ReadAnswerOptionsWord(std::string_view word);

// For a person: "enter crlf, echo, utf8, DTR on, RTS off", the same parts.
std::string AnswerOptionsText(const AnswerOptions& options);
