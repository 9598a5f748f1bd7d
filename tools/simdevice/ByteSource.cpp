/*
 * Cuts a held text into pieces that end after a newline where one is in reach.
 */
#include "simdevice/ByteSource.h"

#include <algorithm>

std::string TextSource::Next(std::size_t maxBytes)
{
    std::size_t length = std::min(Text.size() - Position, maxBytes);
    if (length > 0 && Position + length < Text.size()) {
        // "ab\ncd\nef" with maxBytes 5 gives "ab\n" first. A newline before Position went out
        // earlier, so a line longer than maxBytes is cut at that length.
        std::size_t lastLineEnd = Text.rfind('\n', Position + length - 1);
        if (lastLineEnd != std::string::npos && lastLineEnd >= Position)
            length = lastLineEnd + 1 - Position;
    }
    std::string piece = Text.substr(Position, length);
    Position += length;
    return piece;
}
