#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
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

    // The next line, up to and including its CR; empty when no paste is
    // active. Valid until the queue next changes.
    std::string_view NextLine() const;
    // The next line has gone; the paste ends after its last one.
    void LineSent();

    void Cancel();

private:
    // Where the next line lies in PasteText: [From, End).
    struct Span {
        std::size_t From;
        std::size_t End;
    };
    std::optional<Span> NextSpan() const;
};

// CR LF, CR followed by several LFs, and a lone LF all become one CR; then
// every control character except CR is removed. One pass over the text.
std::string NormalisePasteText(std::string_view text);

// A text file's bytes read as lines (ended by CR, LF or CR LF; the text ends
// at the first NUL) and joined with CR LF after every line, the last included.
std::string JoinFileLines(std::string_view bytes);
