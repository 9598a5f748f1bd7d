/*
 * Prepares pasted text and file contents, and hands a paste out one line at a time. Stored lines
 * end with a lone CR, and PastePos is the one-based start of the next line, 0 when idle. NextLine
 * only looks and LineSent moves on, so a line must be used before LineSent, which may empty the
 * text the view points into.
 */
#include "terminal/PasteQueue.h"

#include "services/ControlBytes.h"

#include <optional>

std::string NormalisePasteText(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto ch = static_cast<unsigned char>(text[i]);
        // A CR swallows every LF right after it: "\r\n\n" gives one CR, while "\n\n" gives two.
        if (ch == ControlByte::Cr) {
            result.push_back(ControlByte::Cr);
            while (i + 1 < text.size() && text[i + 1] == ControlByte::Lf)
                ++i;
        } else if (ch == ControlByte::Lf) {
            result.push_back(ControlByte::Cr);
        } else if (ch >= 32) {
            result.push_back(static_cast<char>(ch));
        }
    }
    return result;
}

std::string JoinFileLines(std::string_view bytes)
{
    bytes = bytes.substr(0, bytes.find('\0'));
    std::string joined;
    joined.reserve(bytes.size() + bytes.size() / 8 + 2);
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            joined.append(bytes.substr(start));
            joined.append("\r\n");
            break;
        }
        joined.append(bytes.substr(start, end - start));
        joined.append("\r\n");
        // CR LF is stepped over as one line end, while "a\n\nb" keeps its empty line.
        start = end + (bytes[end] == ControlByte::Cr && end + 1 < bytes.size() && bytes[end + 1] == ControlByte::Lf ? 2 : 1);
    }
    return joined;
}

void PasteQueue::QueuePasteText(std::string_view text)
{
    std::string normalised = NormalisePasteText(text);
    // Text with nothing left to send leaves a paste already under way untouched.
    if (normalised.empty())
        return;
    PasteText = std::move(normalised);
    PasteSize = static_cast<std::int64_t>(PasteText.size());
    PastePos = 1;
}

std::optional<PasteQueue::Span> PasteQueue::NextSpan() const
{
    if (PastePos <= 0 || PasteSize == 0 || static_cast<std::size_t>(PastePos - 1) >= PasteText.size())
        return std::nullopt;
    const auto from = static_cast<std::size_t>(PastePos - 1);
    const std::size_t cr = PasteText.find(ControlByte::Cr, from);
    // With "ab\rcd" the spans are 0 to 3 and 3 to 5; PastePos goes from 1 to 4 to 6, which exceeds
    // the size 5 and ends the paste.
    return Span{from, cr == std::string::npos ? PasteText.size() : cr + 1};
}

std::string_view PasteQueue::NextLine() const
{
    const std::optional<Span> span = NextSpan();
    return span ? std::string_view(PasteText).substr(span->From, span->End - span->From) : std::string_view();
}

void PasteQueue::LineSent()
{
    if (!Active())
        return;
    const std::optional<Span> span = NextSpan();
    if (span)
        PastePos = static_cast<std::int64_t>(span->End) + 1;
    if (!span || PastePos > PasteSize)
        Cancel();
}

void PasteQueue::Cancel()
{
    PastePos = 0;
    PasteSize = 0;
    PasteText.clear();
    PasteText.shrink_to_fit();
}
