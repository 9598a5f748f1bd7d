#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Text waiting to be sent, one CR-ended line at a time.
class PasteQueue {
public:
    std::string PasteText;
    std::int64_t PastePos = 0;    // 1-based position of the next character; 0 = no paste active
    std::int64_t PasteSize = 0;

    bool Active() const { return PastePos != 0; }

    // Normalises text (CR becomes the only line end, other control characters
    // go) and queues it; an empty result queues nothing.
    void QueuePasteText(std::string_view text);

    // Moves the next line, up to and including its CR, to the end of out.
    void MoveNextLine(std::string& out);

    void Cancel();
};

// CR LF, CR followed by several LFs, and a lone LF all become one CR; then
// every control character except CR is removed. One pass over the text.
std::string NormalisePasteText(std::string_view text);

// A text file's bytes read as lines (ended by CR, LF or CR LF; the text ends
// at the first NUL) and joined with CR LF after every line, the last included.
std::string JoinFileLines(std::string_view bytes);
