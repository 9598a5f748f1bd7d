/*
 * Holds an unfinished escape sequence in Pending from byte to byte and hands it out as one key
 * when it is complete, broken off by a foreign byte, too long or flushed by the caller.
 * DescribeKey formats a finished key and shares no state with this.
 */
#include "simdevice/KeySplitter.h"

#include "simdevice/TerminalBytes.h"

#include <algorithm>

namespace {

bool IsSequenceFinal(std::uint8_t byte) { return byte >= 0x40 && byte <= 0x7e; }
bool IsSequenceBody(std::uint8_t byte) { return byte >= 0x20 && byte <= 0x3f; }

} // namespace

void KeySplitter::Push(std::uint8_t byte, std::vector<std::string>& keys)
{
    char ch = static_cast<char>(byte);
    if (Pending.empty()) {
        if (ch == ControlByte::Esc)
            Pending.push_back(ch);
        else
            keys.emplace_back(1, ch);
        return;
    }
    // Only Esc is held so far. This comes before the range tests because '[' itself counts as a
    // final byte and would end the sequence.
    if (Pending.size() == 1) {
        if (ch == '[') {
            Pending.push_back(ch);
            return;
        }
        // Flush empties Pending, so the repeated Push goes no deeper: Esc then 'a' gives two keys.
        Flush(keys);
        Push(byte, keys);
        return;
    }
    if (IsSequenceFinal(byte) || IsSequenceBody(byte)) {
        Pending.push_back(ch);
        if (IsSequenceFinal(byte) || Pending.size() == MaxSequenceLength)
            Flush(keys);
        return;
    }
    Flush(keys);
    Push(byte, keys);
}

void KeySplitter::Flush(std::vector<std::string>& keys)
{
    if (!Pending.empty())
        keys.push_back(std::move(Pending));
    Pending.clear();
}

std::string DescribeKey(const std::string& key)
{
    static constexpr char HexDigits[] = "0123456789ABCDEF";
    std::string hex;
    std::string readable;
    for (char ch : key) {
        auto byte = static_cast<std::uint8_t>(ch);
        if (!hex.empty())
            hex += ' ';
        hex += HexDigits[byte >> 4];
        hex += HexDigits[byte & 15];
        if (ch == ControlByte::Esc)
            readable += "ESC";
        else if (byte < 32)
            readable += std::string{'^', static_cast<char>(byte + '@')};
        else if (byte == 32)
            readable += "SPACE";
        else if (byte == 127)
            readable += "DEL";
        else
            readable += ch;
    }
    // Three bytes take 8 characters and are padded to 13; five take 14 and grow to 16.
    hex.resize(std::max<std::size_t>(hex.size() + 2, 13), ' ');
    return hex + readable;
}
