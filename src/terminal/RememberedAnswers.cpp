/*
 * Keeps a short list of connect answers in memory and in step with a file that other windows may
 * write too. Bytes read pass through SoundAnswers, which turns lines into answers, and Merge then
 * lays them beneath those in Unwritten. Remember puts a new answer into Unwritten before it
 * touches the file, so the answer is held even when there is no folder, no lock or no successful
 * write. Under the lock it loads again and writes the merged list back.
 */
#include "terminal/RememberedAnswers.h"

#include "services/SafeFile.h"
#include "terminal/ConnectAnswer.h"
#include "terminal/UserFolder.h"

#include <algorithm>
#include <utility>

namespace {

bool IsControlByte(char byte)
{
    // Where char is signed, a byte from 0x80 up would be negative and pass for a control byte
    // without this cast.
    const auto value = static_cast<unsigned char>(byte);
    return value < 0x20 || value == 0x7F;
}

// What no version of the program writes, and so marks a damaged file.
bool CouldBeAnswer(std::string_view line)
{
    return !line.empty() && line.size() <= RememberedAnswers::MaxAnswerBytes &&
           std::none_of(line.begin(), line.end(), IsControlByte) && SplitConnectAnswer(line).has_value();
}

bool CanBeRemembered(std::string_view answer)
{
    return CouldBeAnswer(answer) && !FindConnectAnswerFault(answer);
}

std::string LineOf(const AnswerWithOptions& remembered)
{
    std::string line = remembered.Answer;
    if (remembered.Options)
        line.append(1, ' ').append(AnswerOptionsWord(*remembered.Options));
    return line;
}

// Nothing for a line passed over.
std::optional<AnswerWithOptions> ReadLine(std::string_view line)
{
    if (CanBeRemembered(line))
        return AnswerWithOptions{std::string(line), std::nullopt};
    // The last space is the one that counts: what follows it must be the options word, and any
    // earlier space stays part of the answer.
    const std::size_t space = line.rfind(' ');
    if (space == std::string_view::npos || !CanBeRemembered(line.substr(0, space)))
        return std::nullopt;
    std::optional<AnswerOptions> options = ReadAnswerOptionsWord(line.substr(space + 1));
    if (!options)
        return std::nullopt;
    return AnswerWithOptions{std::string(line.substr(0, space)), options};
}

bool Holds(const std::vector<AnswerWithOptions>& answers, std::string_view answer)
{
    return std::any_of(answers.begin(), answers.end(),
                       [&](const AnswerWithOptions& held) { return held.Answer == answer; });
}

std::vector<AnswerWithOptions> SoundAnswers(std::string_view bytes)
{
    std::vector<AnswerWithOptions> answers;
    while (answers.size() < RememberedAnswers::MaxAnswers) {
        const std::size_t end = bytes.find('\n');
        // A line that fails here ends the reading, while one that only ReadLine turns down is
        // skipped and the next is tried.
        if (end == std::string_view::npos || !CouldBeAnswer(bytes.substr(0, end)))
            break;
        std::optional<AnswerWithOptions> read = ReadLine(bytes.substr(0, end));
        // The file is newest first, so of two lines with the same answer the upper one wins, with
        // its options.
        if (read && !Holds(answers, read->Answer))
            answers.push_back(std::move(*read));
        bytes.remove_prefix(end + 1);
    }
    return answers;
}

std::string FileText(const std::vector<AnswerWithOptions>& answers)
{
    std::string text;
    for (const AnswerWithOptions& answer : answers)
        text.append(LineOf(answer)).push_back('\n');
    return text;
}

// Puts answer first, once, keeping at most MaxAnswers.
void PutFirst(std::vector<AnswerWithOptions>& answers, AnswerWithOptions answer)
{
    // Compared by answer alone, so using an answer again with other options replaces its entry
    // instead of adding a second.
    std::erase_if(answers, [&](const AnswerWithOptions& held) { return held.Answer == answer.Answer; });
    answers.insert(answers.begin(), std::move(answer));
    if (answers.size() > RememberedAnswers::MaxAnswers)
        answers.resize(RememberedAnswers::MaxAnswers);
}

} // namespace

RememberedAnswers::RememberedAnswers(std::optional<std::string> folder, std::chrono::milliseconds lockWait)
    : Folder(std::move(folder)), LockWaitTime(lockWait)
{
}

void RememberedAnswers::Merge(std::vector<AnswerWithOptions> others)
{
    // others has to be a copy, since Remember passes Answers itself, which is overwritten here
    // before others is walked.
    Answers = Unwritten;
    for (AnswerWithOptions& answer : others) {
        // With 2 unwritten and 8 from the file, none repeated, the file's oldest 2 fall out.
        if (Answers.size() < MaxAnswers && !Holds(Answers, answer.Answer))
            Answers.push_back(std::move(answer));
    }
}

std::vector<std::string> RememberedAnswers::Newest() const
{
    std::vector<std::string> answers;
    answers.reserve(Answers.size());
    for (const AnswerWithOptions& answer : Answers)
        answers.push_back(answer.Answer);
    return answers;
}

void RememberedAnswers::Load()
{
    if (!Folder)
        return;
    SafeFile::Opened opened = SafeFile::OpenOwnFileForReading(*Folder, FileName);
    if (!opened.File.IsOpen())
        return;
    // A file that reads as empty still merges: the answers held then shrink to the unwritten ones.
    if (std::optional<std::string> bytes = SafeFile::ReadAtMost(opened.File, MaxFileBytes))
        Merge(SoundAnswers(*bytes));
}

void RememberedAnswers::Remember(std::string_view answer, const AnswerOptions& options)
{
    // Used with none of the options, the line is the answer alone, as it was
    // before answers kept them; picked, it runs with those in force.
    AnswerWithOptions remembered{std::string(answer), options == AnswerOptions{} ? std::nullopt : std::optional(options)};
    // CanBeRemembered measures the answer alone, so the whole line is measured as well: 1020 bytes
    // with a space and a 5-byte options word make 1026, over the limit.
    if (!CanBeRemembered(answer) || LineOf(remembered).size() > MaxAnswerBytes)
        return;
    PutFirst(Unwritten, std::move(remembered));
    Merge(Answers);
    // Not kept across runs is no reason to stop anything: a failure is ignored.
    if (!Folder || !SafeFile::MakeOwnFolder(*Folder))
        return;
    // Without the lock, another window could write between our read and our
    // write, and one of the two answers would be lost.
    const SafeFile::OpenFile lock = SafeFile::LockOwnFile(*Folder, LockFileName, LockWaitTime);
    if (!lock.IsOpen())
        return;
    // Answers may be older than the file by now; writing them without this would drop what another
    // window has added since.
    Load();
    // Cleared only once the file holds them; after a failed write they stay on top and go out with
    // the next answer.
    if (SafeFile::ReplaceOwnFile(*Folder, FileName, FileText(Answers)))
        Unwritten.clear();
}

std::optional<std::string> StateFolder(const char* xdgStateHome, const char* home)
{
    return UserFolder(xdgStateHome, home, ".local/state");
}
