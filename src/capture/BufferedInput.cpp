/*
 * Keeps one block of a file in memory, where the bytes from Next up to End have been read but not
 * yet handed out. Reading bytes, reading lines and skipping all take from that stretch and call
 * Fill for more, so they can follow one another without losing their place.
 */
#include "capture/BufferedInput.h"

#include <algorithm>
#include <cstring>
#include <utility>

BufferedInput::BufferedInput(SafeFile::OpenFile file) : File(std::move(file)), Block(BlockBytes, '\0') {}

bool BufferedInput::Fill()
{
    // A file that is not open looks like one at its end, because Failed stays false.
    if (Failed || !File.IsOpen())
        return false;
    // Moves the held bytes to the front to make room behind them: with Next at 60000 and End at
    // 65536, 5536 bytes move and 60000 become free.
    if (Next != 0) {
        std::memmove(Block.data(), Block.data() + Next, Held());
        End -= Next;
        Next = 0;
    }
    if (End == Block.size())
        return true;
    const std::ptrdiff_t count = File.ReadSome(std::span<char>(Block.data() + End, Block.size() - End));
    if (count < 0)
        Failed = true;
    if (count <= 0)
        return false;
    End += static_cast<std::size_t>(count);
    return true;
}

std::ptrdiff_t BufferedInput::Read(std::span<char> into)
{
    // Fills only when nothing is held, so a call may return fewer bytes than asked for before the
    // file ends.
    if (Held() == 0 && !Fill())
        return Failed ? -1 : 0;
    const std::size_t count = std::min(into.size(), Held());
    std::memcpy(into.data(), Block.data() + Next, count);
    Next += count;
    return static_cast<std::ptrdiff_t>(count);
}

bool BufferedInput::Skip(std::uint64_t count)
{
    while (count != 0) {
        if (Held() == 0 && !Fill())
            return false;
        const std::size_t passed = static_cast<std::size_t>(std::min<std::uint64_t>(count, Held()));
        Next += passed;
        count -= passed;
    }
    return true;
}

BufferedInput::Line BufferedInput::NextLine(std::string_view& line, std::size_t most)
{
    // A line must fit in a block with room to spare.
    most = std::min(most, BlockBytes - 1);
    std::size_t searched = 0;
    for (;;) {
        const char* begin = Block.data() + Next;
        const void* found = std::memchr(begin + searched, '\n', Held() - searched);
        if (found != nullptr) {
            const auto length = static_cast<std::size_t>(static_cast<const char*>(found) - begin);
            if (length > most) {
                line = {};
                return Line::TooLong;
            }
            line = std::string_view(begin, length);
            Next += length + 1;
            return Line::Ended;
        }
        // Counted from Next, so it stays right when Fill moves the bytes; begin does not, and is
        // taken anew on each pass.
        searched = Held();
        // As most is below the block's size, a full block ends here. It must not reach Fill, which
        // would return true without adding a byte, and the loop would not end.
        if (searched > most) {
            line = {};
            return Line::TooLong;
        }
        if (!Fill()) {
            if (Failed)
                return Line::Failed;
            line = std::string_view(Block.data() + Next, Held());
            Next = End;
            return line.empty() ? Line::AtEnd : Line::Unended;
        }
    }
}

std::optional<std::uint64_t> BufferedInput::SkipLine()
{
    std::uint64_t passed = 0;
    for (;;) {
        const char* begin = Block.data() + Next;
        const void* found = std::memchr(begin, '\n', Held());
        if (found != nullptr) {
            const auto length = static_cast<std::size_t>(static_cast<const char*>(found) - begin) + 1;
            Next += length;
            return passed + length;
        }
        // What was searched is dropped before refilling, so the line may be longer than a block.
        passed += Held();
        Next = End;
        if (!Fill())
            return std::nullopt;
    }
}
