#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The user's named profiles: an INI file they write by hand, each [NAME]
// section holding an answer and options as the command line has them:
//
//   # my boards
//   [pico]
//   answer = ttyACM0:115200
//   log = /home/u/pico.log
//   echo = yes
//
// Blank lines and lines beginning with # or ; are passed over; blanks around
// names and values are not kept. What each option's value means is the
// command line's to say: here a value is only its bytes.

struct ProfileSetting {
    std::string Key;
    std::string Value;
    int Line = 0;
};

struct Profile {
    std::string Name;
    int Line = 0;   // its section line
    std::vector<ProfileSetting> Settings;

    // The answer key's setting, or nothing.
    const ProfileSetting* Answer() const;
};

// What is wrong with the file, at a line (counted from 1) or, at line 0, as a whole.
struct ProfileFault {
    int Line = 0;
    std::string What;
};

struct ProfileFileRead {
    std::vector<Profile> Profiles;   // none when there is a fault
    std::optional<ProfileFault> Fault;
};

// The key of a profile's answer; the other keys are the caller's.
constexpr std::string_view AnswerKey = "answer";
constexpr std::string_view ProfileFileName = "quillmoor.conf";
// Far more than anyone writes by hand; a larger file is refused, not read in part.
constexpr std::size_t MaxProfileFileBytes = 64 * 1024;

// The file's profiles, or its first fault. optionKeys: the keys a section
// may hold besides AnswerKey.
ProfileFileRead ParseProfileFile(std::string_view text, const std::vector<std::string>& optionKeys);

// The file at path read with the desktop's rules (SafeFile): a file that is
// not there holds no profiles and no fault; a symlink is followed, since the
// user made it (a dotfiles folder links its files in), but only a regular
// file is read, without waiting on a FIFO, and at most MaxProfileFileBytes.
ProfileFileRead ReadProfileFile(const std::string& path, const std::vector<std::string>& optionKeys);

const Profile* FindProfile(const std::vector<Profile>& profiles, std::string_view name);

// The fault as one line for standard error and a message: "FILE:7: unknown option 'bud'".
std::string ProfileFaultLine(std::string_view file, const ProfileFault& fault);
