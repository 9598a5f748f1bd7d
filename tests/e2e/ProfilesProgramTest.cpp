// Profiles on the program itself under Xvfb, with a settings folder of the
// test's own: @NAME opens the profile's line with its frame and its options
// (what Enter sends, the log), the command line's own options over them; a
// faulty file is told on standard error and in a message, and the program
// starts as without it.

#include "DesktopUser.h"
#include "ProgramProcess.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <string>

namespace {

class ProfilesOnDesktop : public OnDesktop<> {
protected:
    void WriteProfiles(const std::string& text)
    {
        const std::filesystem::path folder = std::filesystem::path(ProgramProcess::ConfigFolderIn(Work())) / "quillmoor";
        std::filesystem::create_directories(folder);
        WriteWholeFile(folder / "quillmoor.conf", text);
    }
    std::string Work() const { return WorkDir.Path().string(); }

    TempDirectory WorkDir;
};

TEST_F(ProfilesOnDesktop, AtNameOpensTheProfilesLineWithItsOptions)
{
    PseudoTerminal device;
    const std::filesystem::path log = WorkDir.File("board.log");
    WriteProfiles("# the bench board\n"
                  "[board]\n"
                  "answer = " + device.SlavePath() + ":9600:8N2\n"
                  "enter = crlf\n"
                  "log = " + WorkDir.File("profile.log").string() + "\n");
    ProgramProcess terminal({QStringLiteral("@board"), QStringLiteral("--log"), QString::fromStdString(log.string())},
                            {}, Work(), Desktop->Display());
    ASSERT_TRUE(terminal.AnswersEnquiriesFrom(device));
    EXPECT_EQ(device.Line().Speed, 9600u);
    EXPECT_TRUE(device.Line().TwoStopBits);
    const QString window = ProgramWindow(*Desktop);
    ASSERT_FALSE(window.isEmpty());
    ASSERT_TRUE(KeysTo(*Desktop, window, {"k", "Return"}));
    std::string sent;
    EXPECT_TRUE(WaitFor([&] {
        sent += device.Receive(std::chrono::milliseconds(50));
        return sent.find("k\r\n") != std::string::npos;
    })) << sent;
    ASSERT_TRUE(terminal.TakesIn(device, "hello\r\n"));
    EXPECT_EQ(terminal.ExitCodeAfter(SIGTERM), 0);
    // The command line's --log over the profile's.
    EXPECT_NE(ReadWholeFile(log).find("hello\r\n"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(WorkDir.File("profile.log")));
}

TEST_F(ProfilesOnDesktop, AFaultyFileIsToldAndTheProgramStartsWithoutIt)
{
    PseudoTerminal device;
    WriteProfiles("[board]\nanswer = ttyS0:9600\nbud = 115200\n");
    ProgramProcess terminal({QString::fromStdString(device.SlavePath() + ":115200")}, {}, Work(), Desktop->Display(), true);
    const std::string line = "quillmoor: " + ProgramProcess::ConfigFolderIn(Work()) +
                             "/quillmoor/quillmoor.conf:3: unknown option 'bud'\n";
    EXPECT_TRUE(WaitFor([&] { return terminal.Error().find(line) != std::string::npos; })) << terminal.Error();
    const QString message = ShownWindowNamed(*Desktop, "^Quillmoor$");
    ASSERT_FALSE(message.isEmpty());
    ASSERT_TRUE(KeysTo(*Desktop, message, {"Return"}));
    EXPECT_TRUE(terminal.AnswersEnquiriesFrom(device));
    EXPECT_EQ(device.Line().Speed, 115200u);
    EXPECT_EQ(terminal.ExitCodeAfter(SIGTERM), 0);
    EXPECT_EQ(terminal.Error().find("quillmoor: ", line.size()), std::string::npos) << "one line only: " << terminal.Error();
}

} // namespace
