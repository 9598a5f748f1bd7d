/*
 * Checks the profile file's text format without touching the disk. ParseProfileFile turns text and
 * a list of allowed option names into profiles with their settings, or into the first fault found
 * and no profiles. The other tests cover how a fault is worded for the terminal and how a parsed
 * profile is looked up by name.
 */
#include "terminal/ProfileFile.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

// "answer" is not listed, yet the cases below use it freely; a name neither listed nor "answer" is
// a fault.
const std::vector<std::string> Keys = {"log", "echo", "enter", "reconnect"};

// A profile as "[name] key=value key=value", for comparing at a glance.
std::string Shown(const std::vector<Profile>& profiles)
{
    std::string text;
    for (const Profile& profile : profiles) {
        // The line number follows each name and value after an @, as in "[pico]@1
        // answer=ttyACM0:115200@2", so a miscounted blank or comment line shows up in the
        // comparison.
        text += (text.empty() ? "[" : " [") + profile.Name + "]@" + std::to_string(profile.Line);
        for (const ProfileSetting& setting : profile.Settings)
            text += " " + setting.Key + "=" + setting.Value + "@" + std::to_string(setting.Line);
    }
    return text;
}

TEST(ProfileFile, ReadsSectionsAndSettingsAsWrittenByHand)
{
    const struct {
        std::string Text;
        std::string Profiles;
    } cases[] = {
        {"", ""},
        {"\n\n# only comments\n; and these\n", ""},
        {"[pico]\nanswer = ttyACM0:115200\n", "[pico]@1 answer=ttyACM0:115200@2"},
        // Blanks around names and values, CR LF ends, no LF at the end.
        {"  [ pico ]  \r\n\tanswer=ttyACM0:115200 \r\nlog =  /tmp/a b.log\t", "[pico]@1 answer=ttyACM0:115200@2 log=/tmp/a b.log@3"},
        {"[a]\necho = yes\n\n# between\n[b.2_x-y]\nenter = crlf\n", "[a]@1 echo=yes@2 [b.2_x-y]@5 enter=crlf@6"},
        // A value keeps its = and #, and may be empty: the option says what it takes.
        {"[a]\nlog = /tmp/x=#1\nenter =\n", "[a]@1 log=/tmp/x=#1@2 enter=@3"},
        {"[empty]\n", "[empty]@1"},
        {"[a]\nlog = /home/u/Gr\xc3\xbc\xc3\x9f" "e.log\n", "[a]@1 log=/home/u/Gr\xc3\xbc\xc3\x9f" "e.log@2"},
    };
    for (const auto& c : cases) {
        const ProfileFileRead read = ParseProfileFile(c.Text, Keys);
        // The message reads through Fault, which is sound because gtest evaluates it just when the
        // expectation fails, and then a fault is present.
        EXPECT_FALSE(read.Fault) << c.Text << ": " << read.Fault->What;
        EXPECT_EQ(Shown(read.Profiles), c.Profiles) << c.Text;
    }
}

TEST(ProfileFile, TheFirstFaultIsToldWithItsLineAndNoProfileIsKept)
{
    // Option names are matched with their case and without dashes. One CR before the LF belongs to
    // the line end, so in "[a]\r\r\n" the first CR is the control byte. The text with \0 needs the
    // s suffix: as a plain literal it would end at "log = x" and parse without a fault.
    const struct {
        std::string Text;
        int Line;
        std::string What;
    } cases[] = {
        {"log = /tmp/a\n", 1, "'log' outside a [NAME] section"},
        {"# top\n\nanswer = ttyS0:9600\n[a]\n", 3, "'answer' outside a [NAME] section"},
        {"[a]\nanswer = ttyS0:9600\nbud = 9600\n", 3, "unknown option 'bud'"},
        {"[a]\nLog = x\n", 2, "unknown option 'Log'"},
        {"[a]\n--log = x\n", 2, "unknown option '--log'"},
        {"[a]\n= x\n", 2, "unknown option ''"},
        {"[a\n", 1, "a section line ends with ]: '[a'"},
        {"[]\n", 1, "a profile's name is letters, digits, '-', '_' and '.', not ''"},
        {"[my board]\n", 1, "a profile's name is letters, digits, '-', '_' and '.', not 'my board'"},
        {"[a]]\n", 1, "a profile's name is letters, digits, '-', '_' and '.', not 'a]'"},
        {"[a]\n[b]\n[a]\n", 3, "profile 'a' again (first on line 1)"},
        {"[a]\nlog = x\necho = yes\nlog = y\n", 4, "'log' again in [a] (first on line 2)"},
        {"[a]\njust words\n", 2, "not KEY = VALUE nor [NAME]: 'just words'"},
        {"[a]\nlog = x\x1b[2J\n", 2, "a control byte in the line"},
        {"[a]\nlog = x\0y\n"s, 2, "a control byte in the line"},
        {"[a]\r\r\n", 1, "a control byte in the line"},
        {std::string(MaxProfileFileBytes + 1, '#'), 0, "larger than 64 KiB"},
    };
    for (const auto& c : cases) {
        const ProfileFileRead read = ParseProfileFile(c.Text, Keys);
        // This must stop the test on failure, as the next lines read through Fault.
        ASSERT_TRUE(read.Fault) << c.Text;
        EXPECT_EQ(read.Fault->Line, c.Line) << c.Text;
        EXPECT_EQ(read.Fault->What, c.What) << c.Text;
        EXPECT_TRUE(read.Profiles.empty()) << c.Text;
    }
    // At the bound exactly the file is read.
    EXPECT_FALSE(ParseProfileFile(std::string(MaxProfileFileBytes, '#'), Keys).Fault);
}

TEST(ProfileFile, AFaultLineNamesTheFileAndTheLine)
{
    EXPECT_EQ(ProfileFaultLine("/home/u/.config/quillmoor/quillmoor.conf", {7, "unknown option 'bud'"}),
              "quillmoor: /home/u/.config/quillmoor/quillmoor.conf:7: unknown option 'bud'");
    EXPECT_EQ(ProfileFaultLine("/c/q.conf", {0, "larger than 64 KiB"}), "quillmoor: /c/q.conf: larger than 64 KiB");
    // A file name is the user's bytes: nothing in it reaches a terminal as a command.
    EXPECT_EQ(ProfileFaultLine("/c/\x1b]0;x\a.conf", {1, "f"}), "quillmoor: /c/\\x1b]0;x\\x07.conf:1: f");
}

TEST(ProfileFile, AProfileIsFoundByItsExactName)
{
    // Names that differ in case are two profiles, so this text has no repeated name and parses.
    const ProfileFileRead read = ParseProfileFile("[pico]\nanswer = a:1\n[Pico]\n", Keys);
    ASSERT_NE(FindProfile(read.Profiles, "pico"), nullptr);
    EXPECT_EQ(FindProfile(read.Profiles, "pico")->Answer()->Value, "a:1");
    // A profile may lack an answer: it is still found, and Answer() gives null.
    EXPECT_EQ(FindProfile(read.Profiles, "Pico")->Answer(), nullptr);
    EXPECT_EQ(FindProfile(read.Profiles, "pic"), nullptr);
}

} // namespace
