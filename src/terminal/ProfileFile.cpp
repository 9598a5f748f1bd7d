/*
 * Reads the profile file into sections and settings, stopping at the first fault. ReadProfileFile
 * fetches the bytes, ParseProfileFile cuts them into numbered lines, and Reader takes these in
 * file order, because a setting belongs to the section opened last. A fault travels back as text,
 * gets its line number in ParseProfileFile, and discards the profiles read so far.
 * ProfileFaultLine then makes one printable line of it.
 */
#include "terminal/ProfileFile.h"

#include "services/OneLineText.h"
#include "services/SafeFile.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <system_error>

namespace {

bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t';
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A control byte other than a tab: what no text file an editor writes holds
// in a line, and what a message must not carry.
bool HoldsControlByte(std::string_view line)
{
    return std::any_of(line.begin(), line.end(), [](char ch) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control bytes
        // without this cast, so UTF-8 text would be refused.
        const auto value = static_cast<unsigned char>(ch);
        return (value < 0x20 && ch != '\t') || value == 0x7F;
    });
}

// A profile's name is typed after @ on a command line and at the prompt.
bool IsProfileName(std::string_view name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char ch) {
        return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '-' ||
               ch == '_' || ch == '.';
    });
}

// Appended piece by piece: for "text" + std::string&& g++ 12 at -O3 warns
// of overlapping copies that cannot happen (-Wrestrict, GCC bug 105651).
std::string Joined(std::initializer_list<std::string_view> pieces)
{
    std::string text;
    for (const std::string_view piece : pieces)
        text += piece;
    return text;
}

std::string Quoted(std::string_view text)
{
    return Joined({"'", OneLineText(text), "'"});
}

// Holds the profiles gathered so far. Take must see the lines in order, and the option keys must
// outlive the reader, which keeps only a reference to them.
class Reader {
public:
    explicit Reader(const std::vector<std::string>& optionKeys) : OptionKeys(optionKeys) {}

    // The fault of one line, or nothing.
    std::optional<std::string> Take(std::string_view line, int number)
    {
        // This has to come before the control byte check, which would refuse the CR. Only one is
        // removed, so a second CR is a fault.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);   // written on Windows
        // Checked before comments are passed over, so a control byte is a fault there too.
        if (HoldsControlByte(line))
            return "a control byte in the line";
        line = Trimmed(line);
        if (line.empty() || line.front() == '#' || line.front() == ';')
            return std::nullopt;
        if (line.front() == '[')
            return Section(line, number);
        // The first "=" divides the line, so "log = a=b" has the key "log" and the value "a=b". A
        // "#" after the value is part of it.
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            return Joined({"not KEY = VALUE nor [NAME]: ", Quoted(line)});
        return Setting(Trimmed(line.substr(0, equals)), Trimmed(line.substr(equals + 1)), number);
    }

    std::vector<Profile> Profiles;

private:
    std::optional<std::string> Section(std::string_view line, int number)
    {
        // This also refuses a lone "[", for which the size minus 2 below would wrap. A comment
        // after the bracket is refused as well.
        if (line.back() != ']')
            return Joined({"a section line ends with ]: ", Quoted(line)});
        const std::string_view name = Trimmed(line.substr(1, line.size() - 2));
        if (!IsProfileName(name))
            return Joined({"a profile's name is letters, digits, '-', '_' and '.', not ", Quoted(name)});
        if (const Profile* earlier = FindProfile(Profiles, name))
            return Joined({"profile ", Quoted(name), " again (first on line ", std::to_string(earlier->Line), ")"});
        Profiles.push_back({std::string(name), number, {}});
        return std::nullopt;
    }

    std::optional<std::string> Setting(std::string_view key, std::string_view value, int number)
    {
        // Besides giving the message, this makes sure that back() below has a profile to return.
        if (Profiles.empty())
            return Joined({Quoted(key), " outside a [NAME] section"});
        if (key != AnswerKey && std::find(OptionKeys.begin(), OptionKeys.end(), key) == OptionKeys.end())
            return Joined({"unknown option ", Quoted(key)});
        Profile& profile = Profiles.back();
        const auto same = [&](const ProfileSetting& setting) { return setting.Key == key; };
        // A repeated key is a fault, not an override, so each key stands at most once in a
        // profile. The same key in another section is fine.
        if (const auto earlier = std::find_if(profile.Settings.begin(), profile.Settings.end(), same);
            earlier != profile.Settings.end())
            return Joined({Quoted(key), " again in [", profile.Name, "] (first on line ", std::to_string(earlier->Line), ")"});
        profile.Settings.push_back({std::string(key), std::string(value), number});
        return std::nullopt;
    }

    const std::vector<std::string>& OptionKeys;
};

ProfileFileRead Faulty(int line, std::string what)
{
    return {{}, ProfileFault{line, std::move(what)}};
}

} // namespace

const ProfileSetting* Profile::Answer() const
{
    // The pointer leads into Settings and holds only while that vector is unchanged.
    const auto answer = std::find_if(Settings.begin(), Settings.end(),
                                     [](const ProfileSetting& setting) { return setting.Key == AnswerKey; });
    return answer == Settings.end() ? nullptr : &*answer;
}

ProfileFileRead ParseProfileFile(std::string_view text, const std::vector<std::string>& optionKeys)
{
    // Exactly 65536 bytes are still accepted; one more is refused before any line is looked at.
    if (text.size() > MaxProfileFileBytes)
        return Faulty(0, Joined({"larger than ", std::to_string(MaxProfileFileBytes / 1024), " KiB"}));
    Reader reader(optionKeys);
    int number = 0;
    while (!text.empty()) {
        // Without a newline, find gives npos, and the minimum turns that into the end of the text,
        // so an unended last line is read too.
        const std::size_t end = std::min(text.find('\n'), text.size());
        if (std::optional<std::string> fault = reader.Take(text.substr(0, end), ++number))
            return Faulty(number, std::move(*fault));
        // Steps over the newline as well, but never past the end: with 3 characters left and no
        // newline, 3 are removed, not 4.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return {std::move(reader.Profiles), std::nullopt};
}

ProfileFileRead ReadProfileFile(const std::string& path, const std::vector<std::string>& optionKeys)
{
    std::error_code error;
    // Looks at the link itself, not its target: a symlink that leads nowhere goes on to the open
    // and its failure is reported, instead of passing for an absent file.
    if (std::filesystem::symlink_status(path, error).type() == std::filesystem::file_type::not_found)
        return {};
    SafeFile::Opened opened = SafeFile::OpenRegularForReading(path);
    if (!opened.File.IsOpen())
        return Faulty(0, Joined({"cannot be read: ", opened.Failure}));
    // One byte past the limit is asked for, so that ParseProfileFile can tell a file that is too
    // large from one that just fits.
    const std::optional<std::string> bytes = SafeFile::ReadAtMost(opened.File, MaxProfileFileBytes + 1);
    if (!bytes)
        return Faulty(0, "cannot be read");
    return ParseProfileFile(*bytes, optionKeys);
}

const Profile* FindProfile(const std::vector<Profile>& profiles, std::string_view name)
{
    // Names match exactly, case included. The result points into the caller's vector.
    const auto found =
        std::find_if(profiles.begin(), profiles.end(), [&](const Profile& profile) { return profile.Name == name; });
    return found == profiles.end() ? nullptr : &*found;
}

std::string ProfileFaultLine(std::string_view file, const ProfileFault& fault)
{
    const std::string number = fault.Line > 0 ? std::to_string(fault.Line) + ":" : std::string();
    return Joined({"quillmoor: ", OneLineText(file), ":", number, " ", fault.What});
}
