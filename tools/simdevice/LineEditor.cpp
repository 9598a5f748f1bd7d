/*
 * Turns typed bytes into a line and its echo; a finished line stays here until TakeLine or Clear
 * empties it.
 */
#include "simdevice/LineEditor.h"

#include "simdevice/TerminalBytes.h"

#include <utility>

LineEditor::Outcome LineEditor::Type(std::uint8_t byte, std::string& echo)
{
    char ch = static_cast<char>(byte);
    if (ch == '\r') {
        echo += CrLf;
        return Outcome::LineDone;
    }
    // DEL is 127, so it must be caught before the test for 32 and up.
    if (ch == '\b' || byte == 127) {
        if (!Line.empty()) {
            Line.pop_back();
            echo += "\b \b";
        }
    } else if (byte >= 32) {
        if (Line.size() < MaxLength) {
            Line.push_back(ch);
            echo.push_back(ch);
        } else {
            echo.push_back(ControlByte::Bel);
        }
    }
    return Outcome::Editing;
}

std::string LineEditor::TakeLine() { return std::exchange(Line, {}); }
