#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

// The name the list is saved under, in the working directory, when the window closes.
inline constexpr const char* ErrorListFileName = "ErrorList.TXT";

// The most recent sequences and command lines the decoders did not accept,
// oldest first. Written to a file when the window closes.
class ErrorList {
public:
    static constexpr std::size_t MaxEntries = 1000;

    // Appends an entry; beyond MaxEntries the oldest one goes.
    void Add(std::string_view entry) { Add(entry, {}); }

    // Appends the entry marker + text, as the decoders write a rejection
    // ("<ESC>" and the sequence after its ESC).
    void Add(std::string_view marker, std::string_view text);

    const std::deque<std::string>& Entries() const { return List; }

    // Writes every entry followed by CR LF to the file at path, in place of a
    // regular file or as a new one; a symlink or anything else there is left
    // alone. False if the file could not be written.
    bool Save(const std::string& path) const;

private:
    std::deque<std::string> List;
};
