#pragma once

#include "services/SafeFile.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// A file read in blocks, handed out as bytes or as lines.
class BufferedInput {
public:
    static constexpr std::size_t BlockBytes = 64 * 1024;

    BufferedInput() = default;
    explicit BufferedInput(SafeFile::OpenFile file);

    // Up to into.size() bytes: how many, 0 at the end of the file, -1 when reading failed.
    std::ptrdiff_t Read(std::span<char> into);
    // Passes over count bytes; false when the file ended or failed first.
    bool Skip(std::uint64_t count);

    enum class Line { Ended, Unended, TooLong, AtEnd, Failed };
    // The next line without its "\n", valid until the next call: Ended; the
    // last bytes of a file that does not end with "\n": Unended; a line
    // longer than most bytes: TooLong, and line is empty.
    Line NextLine(std::string_view& line, std::size_t most);

    // Passes over the next line, however long, and its "\n": how many bytes
    // that was; none when the file ends (or fails) before the line does.
    std::optional<std::uint64_t> SkipLine();

    bool IsOpen() const { return File.IsOpen(); }

private:
    // Reads more behind what is held; false at the end of the file or a failure.
    bool Fill();
    std::size_t Held() const { return End - Next; }

    SafeFile::OpenFile File;
    std::string Block;
    std::size_t Next = 0;
    std::size_t End = 0;
    bool Failed = false;
};
