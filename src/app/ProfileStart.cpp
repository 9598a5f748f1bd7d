/*
 * Turns profiles into command lines, so that one parser, ReadCommandLine, judges both. Reading a
 * book converts each profile's settings to arguments and tries them; the first fault empties the
 * book. WithProfile later converts the named profile again and puts the user's own arguments after
 * it, relying on that earlier check.
 */
#include "app/ProfileStart.h"

#include "serial/SettingChoices.h"

#include <QFile>

#include <algorithm>
#include <filesystem>
#include <utility>
#include <variant>

namespace {

constexpr SettingChoices::Choices<bool, 2> YesNoWords{{{"yes", true}, {"no", false}}};

// A setting as the command line would have it: "--log=FILE", "--echo" or nothing.
std::variant<QStringList, ProfileFault> SettingArguments(const ProfileSetting& setting)
{
    // The key is looked up to learn whether it takes a value, which decides between "--key=value"
    // and a yes/no switch.
    const std::vector<ProfileOption> options = ProfileOptions();
    const auto option = std::find_if(options.begin(), options.end(),
                                     [&](const ProfileOption& known) { return known.Name == setting.Key; });
    if (option == options.end())   // a file read without ProfileKeys
        return ProfileFault{setting.Line, "unknown option '" + setting.Key + "'"};
    const QString dashed = QStringLiteral("--") + QString::fromStdString(setting.Key);
    // Key and value form one argument, so a value with spaces or a leading dash stays with its
    // option. The bytes are decoded as a file name, in the local 8-bit encoding.
    if (option->TakesValue)
        return QStringList{dashed + QLatin1Char('=') + QFile::decodeName(QByteArray::fromStdString(setting.Value))};
    // A "no" yields an empty list, not a fault: the switch is just left out.
    const std::optional<bool> on = SettingChoices::Parse(setting.Value, YesNoWords);
    if (!on)
        return ProfileFault{setting.Line, "'" + setting.Key + "' takes yes or no, not '" + setting.Value + "'"};
    return *on ? QStringList{dashed} : QStringList{};
}

// The profile's options as arguments, after the program's name.
std::variant<QStringList, ProfileFault> OptionArguments(const Profile& profile)
{
    QStringList arguments{QStringLiteral("quillmoor")};
    for (const ProfileSetting& setting : profile.Settings) {
        // The answer is no option; callers pass it to ReadCommandLine separately, as the value
        // @NAME stands for.
        if (setting.Key == AnswerKey)
            continue;
        auto more = SettingArguments(setting);
        if (auto* fault = std::get_if<ProfileFault>(&more))
            return std::move(*fault);
        arguments << std::get<QStringList>(more);
    }
    return arguments;
}

std::string AnswerOf(const Profile& profile)
{
    const ProfileSetting* answer = profile.Answer();
    return answer ? answer->Value : std::string();
}

QString Named(const Profile& profile)
{
    return QStringLiteral("@") + QString::fromStdString(profile.Name);
}

// The fault of the profile as a command line, at the line of the setting
// the command line refuses alone, else at its section line.
std::optional<ProfileFault> ProfileFaultOf(const Profile& profile, PortEnumerator& ports)
{
    auto arguments = OptionArguments(profile);
    if (auto* fault = std::get_if<ProfileFault>(&arguments))
        return std::move(*fault);
    // The whole profile is tried first, since settings can be valid singly yet clash. The empty
    // environment answer keeps the user's environment out of the verdict, and OpenWindow tells
    // whether the line was accepted.
    const CommandLine whole =
        ReadCommandLine(std::get<QStringList>(arguments) << Named(profile), "", ports, AnswerOf(profile));
    if (whole.OpenWindow)
        return std::nullopt;
    // The whole was refused, so each setting is tried alone to find the line to blame; the first
    // one refused is reported.
    for (const ProfileSetting& setting : profile.Settings) {
        const bool answer = setting.Key == AnswerKey;
        QStringList alone{QStringLiteral("quillmoor")};
        // The get cannot throw: OptionArguments above has already converted each of these settings
        // without a fault.
        alone << (answer ? QStringList{Named(profile)} : std::get<QStringList>(SettingArguments(setting)));
        const CommandLine read = ReadCommandLine(alone, "", ports, answer ? setting.Value : std::string());
        if (!read.OpenWindow)
            return ProfileFault{setting.Line, read.Fault};
    }
    // Each setting passes alone, so the fault lies in their combination and belongs to no single
    // line.
    return ProfileFault{profile.Line, whole.Fault};
}

} // namespace

std::vector<std::string> ProfileKeys()
{
    std::vector<std::string> keys;
    for (const ProfileOption& option : ProfileOptions())
        keys.push_back(option.Name);
    return keys;
}

ProfileBook CheckedProfileBook(std::string file, ProfileFileRead read, PortEnumerator& ports)
{
    ProfileBook book{std::move(file), std::move(read.Profiles), {}};
    std::optional<ProfileFault> fault = std::move(read.Fault);
    // A fault from reading the file skips this loop, and the first faulty profile ends it.
    for (auto profile = book.Profiles.begin(); !fault && profile != book.Profiles.end(); ++profile)
        fault = ProfileFaultOf(*profile, ports);
    if (fault) {
        // One fault drops the sound profiles too, so later lookups find nothing and
        // ProfileAnswerFault reports the book's fault.
        book.Profiles.clear();
        book.Fault = ProfileFaultLine(book.File, *fault);
    }
    return book;
}

ProfileBook ReadProfileBook(const std::optional<std::string>& folder, PortEnumerator& ports)
{
    if (!folder)
        return {};
    std::string file = (std::filesystem::path(*folder) / ProfileFileName).string();
    ProfileFileRead read = ReadProfileFile(file, ProfileKeys());
    return CheckedProfileBook(std::move(file), std::move(read), ports);
}

CommandLine WithProfile(CommandLine read, const QStringList& arguments, const std::string& environmentAnswer,
                        PortEnumerator& ports, const ProfileBook& book, std::string& fault)
{
    // A line that was refused, or that just prints and ends, is returned as it is, as is one
    // naming no profile.
    if (!read.OpenWindow || read.Options.Profile.empty())
        return read;
    const Profile* profile = FindProfile(book.Profiles, read.Options.Profile);
    if (!profile) {
        // fault is written just here and not cleared on success, so the caller should pass it in
        // empty.
        fault = ProfileAnswerFault(book, read.Options.Profile);
        return read;
    }
    // Checked when the book was read: the profile's options are sound.
    QStringList merged = std::get<QStringList>(OptionArguments(*profile));
    // mid(1) drops the program's name, which merged already starts with. With scale=2 in the
    // profile and "--scale=3 @NAME" typed, the parser sees "quillmoor --scale=2 --scale=3 @NAME",
    // and the later value wins.
    merged << arguments.mid(1);
    return ReadCommandLine(merged, environmentAnswer, ports, AnswerOf(*profile));
}

std::string ProfileAnswerFault(const ProfileBook& book, std::string_view name)
{
    const Profile* profile = FindProfile(book.Profiles, name);
    if (!profile)
        return book.Fault.empty() ? ProfileFaultLine(book.File, {0, std::string("no profile '").append(name).append("'")}) : book.Fault;
    if (!profile->Answer())
        return ProfileFaultLine(book.File, {profile->Line, "profile '" + profile->Name + "' holds no answer"});
    return {};
}
