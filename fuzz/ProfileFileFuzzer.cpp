// The profiles' file on any bytes a user's editor, a wrong file linked in or
// a damaged disk may give it. Read whole, the file holds profiles or one
// fault, never both; a fault's line is one the file has (0 for the file as a
// whole, only when it is too large). What is read is what the file says:
// names as a command line types them after @, each once, keys the reader
// knows, each once in its profile, values without a blank at either end or
// a control byte. Written out again as KEY = VALUE lines, the profiles read
// back the same, at the same lines.

#include "FuzzSupport.h"

#include "terminal/ProfileFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

const std::vector<std::string> Keys = {"log", "echo", "enter", "log-time"};

bool Trimmed(std::string_view text)
{
    const auto blank = [](char ch) { return ch == ' ' || ch == '\t'; };
    return text.empty() || (!blank(text.front()) && !blank(text.back()));
}

bool HoldsControlByte(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char ch) {
        const auto value = static_cast<unsigned char>(ch);
        return (value < 0x20 && ch != '\t') || value == 0x7F;
    });
}

// The profiles written out, each item on the line it was read from, blank lines between.
std::string WrittenOut(const std::vector<Profile>& profiles)
{
    std::string text;
    int line = 1;
    const auto at = [&](int wanted) {
        for (; line < wanted; ++line)
            text += '\n';
    };
    for (const Profile& profile : profiles) {
        at(profile.Line);
        text += "[" + profile.Name + "]";
        for (const ProfileSetting& setting : profile.Settings) {
            at(setting.Line);
            text += setting.Key + " = " + setting.Value;
        }
    }
    return text;
}

bool Same(const std::vector<Profile>& a, const std::vector<Profile>& b)
{
    const auto sameSetting = [](const ProfileSetting& x, const ProfileSetting& y) {
        return x.Key == y.Key && x.Value == y.Value && x.Line == y.Line;
    };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](const Profile& x, const Profile& y) {
        return x.Name == y.Name && x.Line == y.Line &&
               std::equal(x.Settings.begin(), x.Settings.end(), y.Settings.begin(), y.Settings.end(), sameSetting);
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const InputClock clock;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ProfileFileRead read = ParseProfileFile(text, Keys);
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    if (read.Fault) {
        Require(read.Profiles.empty(), "profiles beside a fault");
        Require(read.Fault->Line >= 1 ? read.Fault->Line <= lines : size > MaxProfileFileBytes,
                "a fault at a line the file does not have");
        Require(!read.Fault->What.empty() && !HoldsControlByte(read.Fault->What), "a fault that cannot be shown");
        return 0;
    }
    int last = 0;
    for (const Profile& profile : read.Profiles) {
        Require(!profile.Name.empty() && profile.Name.find_first_of(" \t[]=#;@") == std::string::npos, "a bad name");
        Require(FindProfile(read.Profiles, profile.Name) == &profile, "a name twice");
        Require(profile.Line > last && profile.Line <= lines, "a profile out of order");
        last = profile.Line;
        for (const ProfileSetting& setting : profile.Settings) {
            Require(setting.Key == AnswerKey || std::find(Keys.begin(), Keys.end(), setting.Key) != Keys.end(),
                    "an unknown key");
            Require(std::count_if(profile.Settings.begin(), profile.Settings.end(),
                                  [&](const ProfileSetting& other) { return other.Key == setting.Key; }) == 1,
                    "a key twice");
            Require(Trimmed(setting.Value) && !HoldsControlByte(setting.Value), "a value as it was not meant");
            Require(setting.Line > last && setting.Line <= lines, "a setting out of order");
            last = setting.Line;
        }
    }
    const ProfileFileRead again = ParseProfileFile(WrittenOut(read.Profiles), Keys);
    Require(!again.Fault && Same(again.Profiles, read.Profiles), "profiles that do not read back");
    return 0;
}
