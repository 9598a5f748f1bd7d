/*
 * Builds the path as text only and creates nothing on disk; an empty variable counts like an unset
 * one, since an empty path is not absolute.
 */
#include "terminal/UserFolder.h"

#include <filesystem>

std::optional<std::string> UserFolder(const char* xdgVariable, const char* home, const char* underHome)
{
    const auto absolute = [](const char* value) {
        return value != nullptr && std::filesystem::path(value).is_absolute();
    };
    std::filesystem::path base;
    if (absolute(xdgVariable))
        base = xdgVariable;
    else if (absolute(home))
        base = std::filesystem::path(home) / underHome;
    else
        return std::nullopt;
    return (base / "quillmoor").string();
}
