#pragma once

#include <cstdint>
#include <string>

// The command line as the user types it, with the echo a serial console
// gives: characters come back as typed, BS or DEL takes the last one back
// (BS, blank, BS), CR ends the line (CR LF).
class LineEditor {
public:
    // After the prompt "> " the line fills the rest of an 80-column row.
    static constexpr std::size_t MaxLength = 77;

    enum class Outcome { Editing, LineDone };

    // Takes one typed byte and appends its echo. A full line answers further
    // characters with BEL; control characters other than BS, DEL and CR are
    // ignored.
    Outcome Type(std::uint8_t byte, std::string& echo);

    // The finished line; the editor starts empty again.
    std::string TakeLine();
    void Clear() { Line.clear(); }

private:
    std::string Line;
};
