#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

// The most recent sequences and command lines the decoders did not accept,
// oldest first. Written to a file when the window closes.
class ErrorList {
public:
    static constexpr std::size_t MaxEntries = 1000;

    // Appends an entry; beyond MaxEntries the oldest one goes.
    void Add(std::string_view entry);

    const std::deque<std::string>& Entries() const { return List; }

    // Writes every entry followed by CR LF to a new file at path. False if the
    // file could not be written.
    bool Save(const std::string& path) const;

private:
    std::deque<std::string> List;
};
