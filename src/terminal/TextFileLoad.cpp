/*
 * Reads a regular file up to its first NUL under a size limit that is checked on opening and again
 * after reading. The caller gets the text, a refusal message when the file is too large, or
 * neither when opening or reading fails.
 */
#include "terminal/TextFileLoad.h"

#include "services/SafeFile.h"

#include <string_view>
#include <vector>

namespace {

constexpr std::size_t LoadBlockBytes = 64 * 1024;

// Nothing when a read fails, and more than limit bytes when the file holds
// more (it may have grown since it was opened).
std::optional<std::string> ReadUpToNul(SafeFile::OpenFile& file, std::size_t limit)
{
    std::string text;
    std::vector<char> block(LoadBlockBytes);
    // Text of exactly the limit still gets another read, which tells a full file from a longer
    // one. The overshoot is at most one block.
    while (text.size() <= limit) {
        const std::ptrdiff_t count = file.ReadSome(block);
        if (count < 0)
            return std::nullopt;
        const std::string_view piece(block.data(), static_cast<std::size_t>(count));
        const std::size_t nul = piece.find('\0');
        text.append(piece.substr(0, nul));
        if (count == 0 || nul != std::string_view::npos)
            break;
    }
    return text;
}

} // namespace

TextFileLoad LoadTextFile(const std::string& path)
{
    constexpr std::size_t limit = TextFileLoad::MaxLoadBytes;
    TextFileLoad load;
    SafeFile::Opened opened = SafeFile::OpenRegularForReading(path);
    if (!opened.File.IsOpen())
        return load;
    // The whole file's size counts here, even if an early NUL would have kept the text short.
    const bool tooLarge = opened.Size > limit;
    load.Text = tooLarge ? std::nullopt : ReadUpToNul(opened.File, limit);
    if (tooLarge || (load.Text && load.Text->size() > limit)) {
        load.Text.reset();
        load.Refusal = "The file cannot be loaded: " + path + "\rIt is larger than " + std::to_string(limit >> 20) +
                       " MiB, the most a load takes.";
    }
    return load;
}
