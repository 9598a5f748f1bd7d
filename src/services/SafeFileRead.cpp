#include "services/SafeFile.h"

#include <span>

namespace SafeFile {

std::optional<std::string> ReadAtMost(OpenFile& file, std::size_t limit)
{
    std::string bytes(limit, '\0');
    std::size_t filled = 0;
    while (filled < limit) {
        const std::ptrdiff_t count = file.ReadSome(std::span<char>(bytes.data() + filled, limit - filled));
        if (count < 0)
            return std::nullopt;
        if (count == 0)
            break;
        filled += static_cast<std::size_t>(count);
    }
    bytes.resize(filled);
    return bytes;
}

} // namespace SafeFile
