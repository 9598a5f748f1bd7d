/*
 * Checks how a profile from the configuration file joins the command line and the prompt. Book
 * turns text into a checked ProfileBook, and Start reads a command line on its own first, then
 * lets WithProfile work the named profile into it. The tests then look at which setting wins,
 * which clashes are refused, where in the file a fault is placed, and how ProfileAnswers keeps
 * asking until it has an answer or the user gives up. The file's text comes from strings here,
 * with File as the path that messages name.
 */
#include "app/ProfileAnswers.h"
#include "app/ProfileStart.h"

#include "support/FakePlatform.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

// Reading a command line takes an enumerator, but no case here lists ports, so it finds none.
struct NoPorts : PortEnumerator {
    std::vector<DetectedPort> AvailablePorts() override { return {}; }
};

const char* const File = "/home/u/.config/quillmoor/quillmoor.conf";

// Goes through both steps a file takes: parsing against the known keys, then checking the values.
// A mistake found in either ends up in the book's Fault, so the tests need not tell the steps
// apart.
ProfileBook Book(const std::string& text)
{
    NoPorts ports;
    return CheckedProfileBook(File, ParseProfileFile(text, ProfileKeys()), ports);
}

// Fault is kept apart from the command's own Error, since a profile that is not there is told
// while the window still opens.
struct Started {
    CommandLine Command;
    std::string Fault;
};

Started Start(const ProfileBook& book, std::initializer_list<const char*> given, const std::string& environment = {})
{
    QStringList arguments{QStringLiteral("quillmoor")};
    for (const char* argument : given)
        arguments << QString::fromUtf8(argument);
    NoPorts ports;
    Started started;
    // WithProfile gets the first reading and also the arguments and environment it came from; the
    // two must belong together. It fills Fault through the reference.
    started.Command = WithProfile(ReadCommandLine(arguments, environment, ports), arguments, environment, ports, book,
                                  started.Fault);
    return started;
}

const std::string Boards = "[pico]\n"
                           "answer = ttyACM0:115200:8N1\n"
                           "log = /tmp/pico.log\n"
                           "echo = yes\n"
                           "enter = crlf\n"
                           "reconnect = no\n"
                           "[replayed]\n"
                           "replay = /tmp/boot.cap\n"
                           "instant = yes\n"
                           "[bare]\n"
                           "log-time = YES\n";

TEST(ProfileStart, TheProfileComesFirstAndTheCommandLineWins)
{
    const ProfileBook book = Book(Boards);
    // A book with a fault holds no profiles, so the cases below would all fail for a reason they
    // do not show.
    ASSERT_EQ(book.Fault, "");
    const struct {
        std::initializer_list<const char*> Arguments;
        std::string Environment;
        std::string Answer;
        std::string Log;
        EnterSends Enter;
        bool Echo;
        bool Reconnect;
    } cases[] = {
        {{"@pico"}, "", "ttyACM0:115200:8N1", "/tmp/pico.log", EnterSends::CrLf, true, false},
        // The profile names the board: the environment's answer is not used.
        {{"@pico"}, "ttyS9:9600", "ttyACM0:115200:8N1", "/tmp/pico.log", EnterSends::CrLf, true, false},
        {{"@pico", "--enter", "lf", "--log=/tmp/other.log", "--reconnect"}, "", "ttyACM0:115200:8N1",
         "/tmp/other.log", EnterSends::Lf, true, true},
        {{"--enter=cr", "@pico"}, "", "ttyACM0:115200:8N1", "/tmp/pico.log", EnterSends::Cr, true, false},
        // Without @NAME nothing of the file is used.
        {{"ttyUSB0:9600"}, "", "ttyUSB0:9600", "", EnterSends::Cr, false, false},
        {{}, "ttyS9:9600", "ttyS9:9600", "", EnterSends::Cr, false, false},
        // A profile without an answer leaves the prompt to ask, the environment aside.
        {{"@bare"}, "ttyS9:9600", "", "", EnterSends::Cr, false, false},
    };
    for (const auto& c : cases) {
        const Started started = Start(book, c.Arguments, c.Environment);
        // The arguments joined by spaces, such as "@pico --enter lf", to name the row in a
        // failure.
        const std::string shown = QStringList(c.Arguments.begin(), c.Arguments.end()).join(' ').toStdString();
        ASSERT_TRUE(started.Command.OpenWindow) << shown << ": " << started.Command.Error;
        EXPECT_EQ(started.Fault, "") << shown;
        const StartOptions& options = started.Command.Options;
        EXPECT_EQ(options.ConnectAnswer, c.Answer) << shown;
        EXPECT_EQ(options.LogFile, c.Log) << shown;
        EXPECT_EQ(options.Terminal.Enter, c.Enter) << shown;
        EXPECT_EQ(options.Terminal.Echo, c.Echo) << shown;
        EXPECT_EQ(options.Reconnect, c.Reconnect) << shown;
    }
    const Started bare = Start(book, {"@bare"});
    EXPECT_TRUE(bare.Command.Options.Terminal.LogTime);
    const Started replayed = Start(book, {"@replayed"});
    ASSERT_TRUE(replayed.Command.OpenWindow) << replayed.Command.Error;
    EXPECT_EQ(replayed.Command.Options.ReplayFile, "/tmp/boot.cap");
    EXPECT_TRUE(replayed.Command.Options.Pace.Instant);
}

// A command line that does not go with the profile is a usage error, as the two on one command line would be.
TEST(ProfileStart, ACommandLineThatClashesWithTheProfileIsRefused)
{
    const ProfileBook book = Book(Boards);
    // Each side is fine alone and only the two together are refused, except for the bare @. A
    // profile's answer counts like a typed one, hence "not 2" for @pico beside ttyUSB0:9600.
    const struct {
        std::initializer_list<const char*> Arguments;
        std::string Error;
    } cases[] = {
        {{"@replayed", "--reconnect"}, "quillmoor: --reconnect has no port to wait for in a replay; try --help\n"},
        {{"@pico", "--replay", "/tmp/x.cap"},
         "quillmoor: --replay plays a capture in place of a port: no PORT:BAUD with it; try --help\n"},
        {{"@pico", "ttyUSB0:9600"}, "quillmoor: one PORT:BAUD at most, not 2; try --help\n"},
        {{"@"}, "quillmoor: '@' names no profile: @NAME; try --help\n"},
    };
    for (const auto& c : cases) {
        const Started started = Start(book, c.Arguments);
        EXPECT_FALSE(started.Command.OpenWindow) << c.Error;
        EXPECT_EQ(started.Command.Error, c.Error);
        EXPECT_EQ(started.Command.ExitStatus, UsageErrorStatus) << c.Error;
    }
}

// The values are the command line's to judge; the fault is at the setting's
// line when it is wrong alone, else at its profile's.
TEST(ProfileStart, AValueTheCommandLineRefusesIsTheFilesFaultAndNoProfileIsKept)
{
    const struct {
        std::string Text;
        std::string Fault;
    } cases[] = {
        {"[a]\nanswer = ttyS0:9600\nenter = crx\n", ":3: --enter takes cr, lf or crlf, not 'crx'"},
        {"[a]\necho = maybe\n", ":2: 'echo' takes yes or no, not 'maybe'"},
        {"[a]\nscale = 9\n", ":2: --scale takes 1, 2, 3 or 4, not '9'"},
        {"[a]\nlog =\n", ":2: --log needs a file name"},
        {"[a]\nanswer = ttyS0\n", ":2: @a: "},
        {"[a]\nanswer = ttyS0:fast\n", ":2: @a: "},
        {"[a]\nspeed = 2\n", ":2: --speed goes with --replay FILE"},
        {"[ok]\nanswer = ttyS0:9600\n[b]\n\nanswer = ttyS0:9600:rtscts\nrts = on\n",
         ":3: @b: 'ttyS0:9600:rtscts': --rts does not go with rtscts flow control, whose handshake drives RTS"},
        {"[a]\nreplay = /tmp/x.cap\nanswer = ttyS0:9600\n",
         ":1: --replay plays a capture in place of a port: no PORT:BAUD with it"},
        {"[a]\nhelp = yes\n", ":2: unknown option 'help'"},
    };
    for (const auto& c : cases) {
        const ProfileBook book = Book(c.Text);
        EXPECT_TRUE(book.Fault.starts_with(std::string("quillmoor: ") + File + c.Fault))
            << c.Text << "\n" << book.Fault;
        // One fault empties the whole book: the row with [ok] loses that sound profile along with
        // [b].
        EXPECT_TRUE(book.Profiles.empty()) << c.Text;
    }
}

TEST(ProfileStart, AProfileNotThereIsToldAndTheCommandLineGoesOnAlone)
{
    const ProfileBook book = Book(Boards);
    // @pic is only the beginning of a profile's name and must not match pico. The environment's
    // answer stays unused even so, since a profile was asked for, and the prompt is left to ask.
    const Started missing = Start(book, {"@pic", "--echo"}, "ttyS9:9600");
    EXPECT_EQ(missing.Fault, std::string("quillmoor: ") + File + ": no profile 'pic'");
    ASSERT_TRUE(missing.Command.OpenWindow);
    EXPECT_EQ(missing.Command.Options.ConnectAnswer, "");
    EXPECT_TRUE(missing.Command.Options.Terminal.Echo);
    // A file with a fault holds no profiles; its own fault says why.
    const ProfileBook faulty = Book(Boards + "bud = 1\n");
    const Started fromFaulty = Start(faulty, {"@pico"});
    EXPECT_EQ(fromFaulty.Fault, std::string("quillmoor: ") + File + ":12: unknown option 'bud'");
    EXPECT_EQ(fromFaulty.Command.Options.LogFile, "");
}

// The prompt's answers, one after the other, as the user types them.
struct TypedAnswers final : UserDialogs {
    // Taken from the front, one for each asking; nullopt is the user giving up. A row must hold
    // enough of them, since front() on an empty deque is undefined.
    std::deque<std::optional<std::string>> Typed;
    // What the prompt was showing each time it was asked, in order.
    std::vector<std::string> Held;

    std::optional<AnswerWithOptions> AskConnectAnswer(const std::string& current) override
    {
        Held.push_back(current);
        std::optional<std::string> answer = Typed.front();
        Typed.pop_front();
        if (!answer)
            return std::nullopt;
        return AnswerWithOptions{*answer, std::nullopt};
    }
    // The remaining questions are not asked in these cases; each answers with nothing.
    std::optional<std::string> AskLogFile() override { return {}; }
    std::optional<std::string> AskCaptureFile() override { return {}; }
    std::optional<std::string> AskPictureFile() override { return {}; }
    std::optional<std::string> AskMonitorFile() override { return {}; }
    std::optional<std::string> AskHexSend() override { return {}; }
    std::optional<LineChoice> AskLineSettings(const LineChoice&) override { return {}; }
    std::optional<std::string> AskTextFile() override { return {}; }
    std::optional<std::string> ClipboardText() override { return {}; }
};

TEST(ProfileStart, ThePromptTakesAProfilesAnswerAndTellsWhatItCannotTake)
{
    const ProfileBook book = Book(Boards);
    // Asking goes on until an answer can be used or the user gives up. In the fourth row @nope and
    // @bare each leave a message and bring the prompt back, and @pico then gives its answer, so
    // two messages are expected.
    const struct {
        std::deque<std::optional<std::string>> Typed;
        std::optional<std::string> Answer;
        std::vector<std::string> Messages;
    } cases[] = {
        {{"@pico"}, "ttyACM0:115200:8N1", {}},
        {{"ttyUSB0:9600"}, "ttyUSB0:9600", {}},
        {{std::nullopt}, std::nullopt, {}},
        {{"@nope", "@bare", "@pico"}, "ttyACM0:115200:8N1",
         {std::string("quillmoor: ") + File + ": no profile 'nope'",
          std::string("quillmoor: ") + File + ":10: profile 'bare' holds no answer"}},
        {{"@nope", std::nullopt}, std::nullopt, {std::string("quillmoor: ") + File + ": no profile 'nope'"}},
    };
    for (const auto& c : cases) {
        TypedAnswers typed;
        // A copy, as asking uses the answers up and the row's own are compared with Held
        // afterwards.
        typed.Typed = c.Typed;
        FakePlatform platform;
        ProfileAnswers prompt(typed, book, platform);
        // The first asking shows this text, so Held[0] is not something typed; from Held[1] on,
        // entry i must equal typed answer i - 1.
        const std::optional<AnswerWithOptions> answer = prompt.AskConnectAnswer("ttyS0:9600");
        EXPECT_EQ(answer ? std::optional<std::string>(answer->Answer) : std::nullopt, c.Answer);
        EXPECT_EQ(platform.Messages, c.Messages);
        // The prompt comes back holding what was typed.
        for (std::size_t i = 1; i < typed.Held.size(); ++i)
            EXPECT_EQ(typed.Held[i], *c.Typed[i - 1]);
    }
}

} // namespace
