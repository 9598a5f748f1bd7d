#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Cuts received bytes into keys as the terminal sends them: a control
// sequence ESC [ ... final is one key (arrows, function keys), any other byte
// is a key of its own. The terminal writes each key whole, so a sequence
// still open at the end of a read is taken as complete (a lone Esc).
class KeySplitter {
public:
    // Appends to keys the keys that byte completes.
    void Push(std::uint8_t byte, std::vector<std::string>& keys);
    // The end of a read: a sequence still open becomes a key.
    void Flush(std::vector<std::string>& keys);
    void Reset() { Pending.clear(); }

private:
    // Longer sequences are not keys; they are cut into keys of this length.
    static constexpr std::size_t MaxSequenceLength = 16;

    std::string Pending;
};

// A key shown for the `keys` command: its bytes in hex, then a readable form,
// for example "1B 5B 41     ESC[A".
std::string DescribeKey(const std::string& key);
