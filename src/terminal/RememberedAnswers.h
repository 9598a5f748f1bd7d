#pragma once

#include "terminal/AnswerOptions.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The answers the user last connected with, newest first and each once, kept
// across runs in one small file of the program's own: one answer a line, a
// space and its options after it (AnswerOptionsWord), nothing else. A sound
// answer ends in a baud, a frame or a flow control, none of which holds a
// space, so a line is never both an answer and an answer with options; and a
// version before the options takes such a line for an answer with a bad
// field, which it passes over. The file is read whenever the answers are
// wanted, so that those another window remembered meanwhile are kept too,
// and read, merged and written under a lock, so that two windows remembering
// at once keep both; a file that is missing, not a regular file, unreadable
// or damaged never stops anything.
class RememberedAnswers {
public:
    static constexpr std::size_t MaxAnswers = 8;
    // An answer whose line, with its options, is longer (a name no system
    // gives) is not remembered: older versions stop reading at such a line.
    static constexpr std::size_t MaxAnswerBytes = 1024;
    // Bytes past this are not read. The file the program writes is at most
    // MaxAnswers lines of MaxAnswerBytes and an LF.
    static constexpr std::size_t MaxFileBytes = 16 * 1024;
    static constexpr const char* FileName = "connect-answers";
    // Beside it, locked while the file is read, merged and written. It is
    // held for a read and a write: one held longer is another window's that
    // does not go on (stopped), and is not waited for past this.
    static constexpr const char* LockFileName = "connect-answers.lock";
    static constexpr std::chrono::milliseconds LockWait{500};

    // folder: where the file is kept (StateFolder), or nothing: then the
    // answers last only while the program runs.
    explicit RememberedAnswers(std::optional<std::string> folder, std::chrono::milliseconds lockWait = LockWait);

    // The file's answers in place of those held, after the answers
    // remembered here that the file could not take yet. It is read as far as
    // it is sound: up to the first line that no answer could be (too long,
    // holding a control byte or a NUL, naming nothing), an unfinished last
    // line or MaxFileBytes; a line whose answer has a bad field (kept by an
    // older version) or whose options are not known (kept by a newer one)
    // is passed over, MaxAnswers are taken and a repeat is skipped. A line
    // of an answer alone is one without options. A file that cannot be read
    // at all leaves the answers held.
    void Load();

    // Puts answer first, once, with the options it was used with, and
    // writes the file anew with it and what the file holds: under the lock,
    // read again, merged, and replaced (a new file beside it, synced and
    // renamed over it), making the folder when missing. Without the lock (held by another past the wait, or a lock
    // file that is not a regular file) the file is left as it is, and the
    // answer is held and offered, and written with the next one remembered.
    // An answer that cannot be kept on a line of its own (empty, longer with
    // its options than MaxAnswerBytes, holding a control byte) or is not sound
    // (FindConnectAnswerFault) is not remembered. Options as they are by
    // default are not written: the line is then the answer alone.
    void Remember(std::string_view answer, const AnswerOptions& options);

    const std::vector<AnswerWithOptions>& NewestWithOptions() const { return Answers; }
    // The answers alone, newest first.
    std::vector<std::string> Newest() const;

private:
    // The answers held: those not yet written, newest first, above others.
    void Merge(std::vector<AnswerWithOptions> others);

    std::optional<std::string> Folder;
    std::chrono::milliseconds LockWaitTime;
    std::vector<AnswerWithOptions> Unwritten;   // newest first
    std::vector<AnswerWithOptions> Answers;
};

// The folder for what the program keeps between runs: UserFolder in
// XDG_STATE_HOME, or HOME's ".local/state".
std::optional<std::string> StateFolder(const char* xdgStateHome, const char* home);
