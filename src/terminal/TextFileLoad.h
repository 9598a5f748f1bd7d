#pragma once

#include <cstddef>
#include <optional>
#include <string>

// A text file read for sending: its bytes up to the first NUL, read a block
// at a time so that nothing past the NUL is ever held.
struct TextFileLoad {
    // A loaded file goes out one line per tick and is held whole meanwhile:
    // a bigger one is refused with a message, never read.
    static constexpr std::size_t MaxLoadBytes = std::size_t{64} << 20;

    // The text; nothing when the file cannot be read or is not a regular file.
    std::optional<std::string> Text;
    // Why a file was refused, for the user; empty otherwise.
    std::string Refusal;
};

TextFileLoad LoadTextFile(const std::string& path);
