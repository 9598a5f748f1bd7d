/*
 * Keeps a short list of connect answers in memory and in a file. What is read passes the same test
 * as what is remembered, so a damaged file can add only answers that could have been written.
 * Remember reads the file again, moves the answer to the front and writes the list back; a failure
 * on the way leaves the list in memory usable.
 */
#include "terminal/RememberedAnswers.h"

#include "services/SafeFile.h"
#include "terminal/ConnectAnswer.h"

#include <algorithm>
#include <filesystem>
#include <span>
#include <utility>

namespace {

bool IsControlByte(char byte)
{
    // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would count as below 0x20
    // without the cast.
    const auto value = static_cast<unsigned char>(byte);
    return value < 0x20 || value == 0x7F;
}

bool CanBeRemembered(std::string_view answer)
{
    return !answer.empty() && answer.size() <= RememberedAnswers::MaxAnswerBytes &&
           std::none_of(answer.begin(), answer.end(), IsControlByte) && SplitConnectAnswer(answer).has_value();
}

// The file's first bytes, up to limit; nothing when a read fails.
std::optional<std::string> ReadAtMost(SafeFile::OpenFile& file, std::size_t limit)
{
    std::string bytes(limit, '\0');
    std::size_t filled = 0;
    // One read may bring less than asked for, so reading goes on until the limit, the end (0) or a
    // failure (negative).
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

std::vector<std::string> SoundAnswers(std::string_view bytes)
{
    std::vector<std::string> answers;
    while (answers.size() < RememberedAnswers::MaxAnswers) {
        const std::size_t end = bytes.find('\n');
        // Without an LF the rest is an unfinished line. The first bad line ends the reading, and
        // the answers before it stay.
        if (end == std::string_view::npos || !CanBeRemembered(bytes.substr(0, end)))
            break;
        const std::string_view line = bytes.substr(0, end);
        if (std::find(answers.begin(), answers.end(), line) == answers.end())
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

} // namespace

RememberedAnswers::RememberedAnswers(std::optional<std::string> folder) : Folder(std::move(folder)) {}

void RememberedAnswers::Load()
{
    if (!Folder)
        return;
    SafeFile::Opened opened = SafeFile::OpenOwnFileForReading(*Folder, FileName);
    if (!opened.File.IsOpen())
        return;
    if (const std::optional<std::string> bytes = ReadAtMost(opened.File, MaxFileBytes))
        Answers = SoundAnswers(*bytes);
}

void RememberedAnswers::Remember(std::string_view answer)
{
    if (!CanBeRemembered(answer))
        return;
    Load();
    // With A, B, C held, remembering C gives C, A, B. With eight held, a new answer makes nine,
    // and the oldest falls off below.
    std::erase(Answers, answer);
    Answers.emplace(Answers.begin(), answer);
    if (Answers.size() > MaxAnswers)
        Answers.resize(MaxAnswers);
    // Not kept across runs is no reason to stop anything: a failure is ignored.
    if (Folder && SafeFile::MakeOwnFolder(*Folder))
        SafeFile::ReplaceOwnFile(*Folder, FileName, FileText(Answers));
}

std::optional<std::string> StateFolder(const char* xdgStateHome, const char* home)
{
    const auto absolute = [](const char* value) {
        return value != nullptr && std::filesystem::path(value).is_absolute();
    };
    std::filesystem::path base;
    if (absolute(xdgStateHome))
        base = xdgStateHome;
    else if (absolute(home))
        base = std::filesystem::path(home) / ".local" / "state";
    else
        return std::nullopt;
    return (base / "quillmoor").string();
}
