#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The answers the user last connected with, newest first and each once, kept
// across runs in one small file of the program's own: one answer a line,
// nothing else. The file is read whenever the answers are wanted, so that
// those another window remembered meanwhile are kept too; a file that is
// missing, not a regular file, unreadable or damaged never stops anything.
class RememberedAnswers {
public:
    static constexpr std::size_t MaxAnswers = 8;
    // A longer answer (a name no system gives) is not remembered.
    static constexpr std::size_t MaxAnswerBytes = 1024;
    // Bytes past this are not read. The file the program writes is at most
    // MaxAnswers lines of MaxAnswerBytes and an LF.
    static constexpr std::size_t MaxFileBytes = 16 * 1024;
    static constexpr const char* FileName = "connect-answers";

    // folder: where the file is kept (StateFolder), or nothing: then the
    // answers last only while the program runs.
    explicit RememberedAnswers(std::optional<std::string> folder);

    // The file's answers in place of those held. It is read as far as it is
    // sound: up to the first line that is not an answer that could be
    // remembered (too long, holding a control byte or a NUL, naming nothing),
    // an unfinished last line or MaxFileBytes; MaxAnswers are taken and a
    // repeat is skipped. A file that cannot be read at all leaves the
    // answers held.
    void Load();

    // Puts answer first, once, after reading the file again, and writes the
    // file anew by replacing it (a new file beside it, synced and renamed
    // over it), making the folder when missing. An answer that cannot be
    // kept on a line of its own (empty, longer than MaxAnswerBytes, holding a
    // control byte) or that names nothing to try (no ":") is not remembered.
    void Remember(std::string_view answer);

    const std::vector<std::string>& Newest() const { return Answers; }

private:
    std::optional<std::string> Folder;
    std::vector<std::string> Answers;
};

// The folder for what the program keeps between runs: "quillmoor" in
// XDG_STATE_HOME when that is an absolute path (a relative one is ignored),
// else in HOME's ".local/state"; nothing when HOME is not an absolute path
// either. The arguments are the variables' values, nullptr when unset.
std::optional<std::string> StateFolder(const char* xdgStateHome, const char* home);
