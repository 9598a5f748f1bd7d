#include "terminal/RememberedAnswers.h"

#include "services/SafeFile.h"
#include "terminal/ConnectAnswer.h"
#include "terminal/UserFolder.h"

#include <algorithm>
#include <utility>

namespace {

bool IsControlByte(char byte)
{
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

std::vector<std::string> SoundAnswers(std::string_view bytes)
{
    std::vector<std::string> answers;
    while (answers.size() < RememberedAnswers::MaxAnswers) {
        const std::size_t end = bytes.find('\n');
        if (end == std::string_view::npos || !CouldBeAnswer(bytes.substr(0, end)))
            break;
        const std::string_view line = bytes.substr(0, end);
        if (CanBeRemembered(line) && std::find(answers.begin(), answers.end(), line) == answers.end())
            answers.emplace_back(line);
        bytes.remove_prefix(end + 1);
    }
    return answers;
}

std::string FileText(const std::vector<std::string>& answers)
{
    std::string text;
    for (const std::string& answer : answers)
        text.append(answer).push_back('\n');
    return text;
}

// Puts answer first, once, keeping at most MaxAnswers.
void PutFirst(std::vector<std::string>& answers, std::string_view answer)
{
    std::erase(answers, answer);
    answers.emplace(answers.begin(), answer);
    if (answers.size() > RememberedAnswers::MaxAnswers)
        answers.resize(RememberedAnswers::MaxAnswers);
}

} // namespace

RememberedAnswers::RememberedAnswers(std::optional<std::string> folder, std::chrono::milliseconds lockWait)
    : Folder(std::move(folder)), LockWaitTime(lockWait)
{
}

void RememberedAnswers::Merge(std::vector<std::string> others)
{
    Answers = Unwritten;
    for (std::string& answer : others) {
        if (Answers.size() < MaxAnswers && std::find(Answers.begin(), Answers.end(), answer) == Answers.end())
            Answers.push_back(std::move(answer));
    }
}

void RememberedAnswers::Load()
{
    if (!Folder)
        return;
    SafeFile::Opened opened = SafeFile::OpenOwnFileForReading(*Folder, FileName);
    if (!opened.File.IsOpen())
        return;
    if (std::optional<std::string> bytes = SafeFile::ReadAtMost(opened.File, MaxFileBytes))
        Merge(SoundAnswers(*bytes));
}

void RememberedAnswers::Remember(std::string_view answer)
{
    if (!CanBeRemembered(answer))
        return;
    PutFirst(Unwritten, answer);
    Merge(Answers);
    // Not kept across runs is no reason to stop anything: a failure is ignored.
    if (!Folder || !SafeFile::MakeOwnFolder(*Folder))
        return;
    // Without the lock, another window could write between our read and our
    // write, and one of the two answers would be lost.
    const SafeFile::OpenFile lock = SafeFile::LockOwnFile(*Folder, LockFileName, LockWaitTime);
    if (!lock.IsOpen())
        return;
    Load();
    if (SafeFile::ReplaceOwnFile(*Folder, FileName, FileText(Answers)))
        Unwritten.clear();
}

std::optional<std::string> StateFolder(const char* xdgStateHome, const char* home)
{
    return UserFolder(xdgStateHome, home, ".local/state");
}
