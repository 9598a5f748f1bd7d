#pragma once

#include "decoders/EscapeDecoder.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Feeds text to the escape decoder the way the inbound pipeline does: runs
// that pass straight through go whole, whole sequences take the fast path,
// anything else a byte at a time. What the decoder hands on goes to handOn,
// in order, piece by piece.
template <typename Screen, typename HandOn>
void FeedLikeThePipeline(BasicEscapeDecoder<Screen>& decoder, std::string_view text, std::string& out, HandOn&& handOn)
{
    while (!text.empty()) {
        std::size_t taken = decoder.PassThroughLength(text);
        if (taken > 0) {
            handOn(text.substr(0, taken));
        } else {
            taken = decoder.EscFilterSequence(text, out);
            if (taken == 0) {
                decoder.EscFilter(static_cast<std::uint8_t>(text.front()), out);
                taken = 1;
            }
            handOn(std::string_view(out));
        }
        text.remove_prefix(taken);
    }
}

// The reference: text a byte at a time through EscFilter, what each byte
// hands on going to handOn.
template <typename Screen, typename HandOn>
void FeedByteByByte(BasicEscapeDecoder<Screen>& decoder, std::string_view text, std::string& out, HandOn&& handOn)
{
    for (char ch : text) {
        decoder.EscFilter(static_cast<std::uint8_t>(ch), out);
        handOn(std::string_view(out));
    }
}
