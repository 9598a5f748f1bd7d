/*
 * Tests of the store that keeps the newest answers to the connect prompt, one a line, in a file
 * inside a state folder. Most of them put bytes, or something that is no plain file, where the
 * answers or their lock belong, call Load or Remember, and compare the answers offered with the
 * bytes on disk. A second store opened on the same folder stands for the next run or for another
 * window, as the two have nothing in common but that folder. Two threads stepped by a barrier play
 * windows that remember at the same moment, first with bare stores and then with whole sessions.
 * The last tests choose the folder from the environment and reach it through a symlink.
 */
#include "terminal/RememberedAnswers.h"

#include "services/SafeFile.h"
#include "support/DeviceWithoutAccess.h"
#include "support/ScopedEnvironmentVariable.h"
#include "support/SessionHarness.h"
#include "support/SpecialFiles.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <barrier>
#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Answers = std::vector<std::string>;

// A state folder of a test's own, standing in for ~/.local/state/quillmoor.
struct StateFolderFixture {
    // Must stay the first member: members are initialised in the order they are declared, and
    // Folder is made from State, then File from Folder.
    TempDirectory State;
    // Just a name until Write or the store makes the folder, so a test can check that nothing was
    // created.
    fs::path Folder = State.File("quillmoor");
    fs::path File = Folder / RememberedAnswers::FileName;

    // Each call opens a new store that has loaded nothing yet. The method hides the alias of the
    // same name within the struct, which is why Loaded has to return ::Answers.
    RememberedAnswers Answers() const { return RememberedAnswers(Folder.string()); }
    // The folder may exist already: create_directory then does nothing and reports no error.
    void Write(const std::string& bytes) const
    {
        fs::create_directory(Folder);
        WriteWholeFile(File, bytes);
    }
    ::Answers Loaded() const
    {
        // Read through a store made for this call, so the result comes from the file and not from
        // what a test's own store still holds in memory.
        RememberedAnswers answers = Answers();
        answers.Load();
        return answers.Newest();
    }
};

// The same line over and over, each with its line end. As repeats are offered once, this fills a
// file to a wanted size while adding a single answer to the result.
std::string Lines(const std::string& line, std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += line + "\n";
    return text;
}

// Two kinds of bad line are told apart. One that does not have the shape of an answer, such as
// "hello", an empty line or one with a control byte, ends the reading, and what came before it is
// kept. One that has the shape but a bad field, such as "ttyS0::", is passed over and the lines
// after it still count.
TEST(RememberedAnswers, AFileIsReadAsFarAsItIsSound)
{
    // Exactly MaxAnswerBytes long with its ":1". The overlong case puts one more x in front, which
    // makes it one byte too many.
    const std::string longest = std::string(RememberedAnswers::MaxAnswerBytes - 2, 'x') + ":1";
    std::string tenAnswers;
    for (int i = 0; i < 10; ++i)
        tenAnswers += "tty" + std::to_string(i) + ":9600\n";
    // Four bytes a line: 4095 of them end 4 bytes before the bound.
    const std::string nearlyFull = Lines("a:1", 4095);
    // The bound follows from nearlyFull: 4095 lines of 4 bytes are 16380, so "b:2\n" ends at 16384
    // and is read, while "bb:2\n" would end at 16385 and is not. In the last case 5000 lines take
    // 20000 bytes, which puts b:2 far outside.
    const struct {
        const char* Name;
        std::string Bytes;
        Answers Expected;
    } cases[] = {
        {"empty", "", {}},
        {"two answers", "ttyUSB0:115200\n/dev/pts/3:9600\n", {"ttyUSB0:115200", "/dev/pts/3:9600"}},
        {"names as Linux gives them",
         "/dev/serial/by-path/pci-0000:00:14.0-usb-0:1.0-port0:115200\n/dev/serial/by-id/usb-Ger\xc3\xa4t-if00:9600\n",
         {"/dev/serial/by-path/pci-0000:00:14.0-usb-0:1.0-port0:115200", "/dev/serial/by-id/usb-Ger\xc3\xa4t-if00:9600"}},
        {"an unfinished last line", "a:1\nb:2", {"a:1"}},
        {"a NUL", std::string("a:1\nb\0:2\nc:3\n", 12), {"a:1"}},
        {"CR LF line ends", "a:1\r\nb:2\r\n", {}},
        {"binary junk", "a:1\n\x1b[2J\x01\xff\xfe:\x7f\nb:2\n", {"a:1"}},
        {"a line naming nothing", "a:1\nhello\nb:2\n", {"a:1"}},
        {"answers with a bad field, kept by an older version",
         "ttyUSB0:9600 xon=on\nttyACM0:115200\nPORT:115200:8N1:rts\nttyS0::\nb:2\n", {"ttyACM0:115200", "b:2"}},
        {"an empty line", "a:1\n\nb:2\n", {"a:1"}},
        {"the longest answer", longest + "\n", {longest}},
        {"an overlong line", "a:1\nx" + longest + "\nb:2\n", {"a:1"}},
        {"junk without a line end", "a:1\n" + std::string(100000, '\xff'), {"a:1"}},
        {"too many lines", tenAnswers, {"tty0:9600", "tty1:9600", "tty2:9600", "tty3:9600", "tty4:9600",
                                        "tty5:9600", "tty6:9600", "tty7:9600"}},
        {"repeats", "a:1\na:1\nb:2\na:1\nb:2\nc:3\n", {"a:1", "b:2", "c:3"}},
        {"a line ending at the bound", nearlyFull + "b:2\n", {"a:1", "b:2"}},
        {"a line past the bound", nearlyFull + "bb:2\n", {"a:1"}},
        {"answers past the bound", Lines("a:1", 5000) + "b:2\n", {"a:1"}},
    };
    for (const auto& c : cases) {
        const StateFolderFixture state;
        state.Write(c.Bytes);
        EXPECT_EQ(state.Loaded(), c.Expected) << c.Name;
    }
}

// Like Loaded, but with each answer's options. They are nullopt where the line had none, which
// differs from options that equal the defaults.
std::vector<AnswerWithOptions> LoadedWithOptions(const StateFolderFixture& state)
{
    RememberedAnswers answers = state.Answers();
    answers.Load();
    return answers.NewestWithOptions();
}

// The defaults, equal to what "enter=cr" alone reads as. They are not written out: an answer
// remembered with Plain gets a bare line and comes back with nullopt.
const AnswerOptions Plain;
// No field is left at its default, so the line has to name every option:
// enter=crlf,echo,utf8,dtr=off,rts=on. The inner pair is DTR, then RTS, and an unset one is left
// out of the line.
const AnswerOptions Everything{EnterSends::CrLf, true, true, {false, true}};

// The options are one word after a single space, parted by commas, with enter= first and none
// given twice. A line that breaks this is dropped whole, not offered without its options, and
// reading goes on. The port name may hold spaces itself, so the first space in a line does not
// mark where the options begin.
TEST(RememberedAnswers, ALineKeepsTheOptionsItsAnswerWasUsedWith)
{
    using Read = std::vector<AnswerWithOptions>;
    const struct {
        const char* Name;
        std::string Bytes;
        Read Expected;
    } cases[] = {
        {"an answer alone, as older versions keep it", "ttyUSB0:115200\n", {{"ttyUSB0:115200", std::nullopt}}},
        {"Enter's alone", "ttyUSB0:115200 enter=cr\n", {{"ttyUSB0:115200", Plain}}},
        {"every option", "ttyUSB0:115200:8N1:rtscts enter=crlf,echo,utf8,dtr=off,rts=on\n",
         {{"ttyUSB0:115200:8N1:rtscts", Everything}}},
        {"each modem line alone", "a:1 enter=lf,rts=off\nb:2 enter=cr,dtr=on\n",
         {{"a:1", AnswerOptions{EnterSends::Lf, false, false, {std::nullopt, false}}},
          {"b:2", AnswerOptions{EnterSends::Cr, false, false, {true, std::nullopt}}}}},
        {"a port name with spaces", "/dev/my port:9600\n/dev/my port:1200 enter=cr\n",
         {{"/dev/my port:9600", std::nullopt}, {"/dev/my port:1200", Plain}}},
        {"a network board", "tcp://[::1]:4000:9600:7E1 enter=cr\n", {{"tcp://[::1]:4000:9600:7E1", Plain}}},
        {"the same answer twice: the newer line's", "a:1 enter=lf\na:1\n",
         {{"a:1", AnswerOptions{EnterSends::Lf, false, false, {}}}}},
        // Kept by a newer version, or mistyped by hand: passed over, the
        // lines after them still read.
        {"options not known", "a:1 enter=cr,bell\na:1 enter=cr,echo=on\na:1 enter=cr,dtr=maybe\nb:2\n",
         {{"b:2", std::nullopt}}},
        {"an option twice", "a:1 enter=cr,echo,echo\na:1 enter=cr,enter=lf\na:1 enter=cr,rts=on,rts=off\nb:2\n",
         {{"b:2", std::nullopt}}},
        {"without Enter's, or not first", "a:1 echo\na:1 echo,enter=cr\na:1 enter=\nb:2\n", {{"b:2", std::nullopt}}},
        {"an empty option", "a:1 enter=cr,\na:1 enter=cr,,echo\na:1 \nb:2\n", {{"b:2", std::nullopt}}},
        {"two spaces apart", "a:1 enter=cr echo\na:1  enter=cr\nb:2\n", {{"b:2", std::nullopt}}},
        {"options after a bad answer", "ttyS0:fast enter=cr\nb:2\n", {{"b:2", std::nullopt}}},
        {"a TAB, which no version writes, ends the file", "a:1\tenter=cr\nb:2\n", {}},
    };
    for (const auto& c : cases) {
        const StateFolderFixture state;
        state.Write(c.Bytes);
        EXPECT_EQ(LoadedWithOptions(state), c.Expected) << c.Name;
    }
}

TEST(RememberedAnswers, TheOptionsAreWrittenWithTheirAnswer)
{
    const StateFolderFixture state;
    RememberedAnswers answers = state.Answers();
    // The first answer is used again below with fewer options, to show that the new set replaces
    // the old one and is not merged with it.
    answers.Remember("/dev/my port:9600", Everything);
    answers.Remember("a:1", Plain);
    answers.Remember("/dev/my port:9600", AnswerOptions{EnterSends::Lf, true, false, {}});   // used anew
    // The port moves back to the top with one line, and utf8, dtr and rts from its first use are
    // gone. The line for a:1 is bare because it was used with Plain.
    EXPECT_EQ(ReadWholeFile(state.File), "/dev/my port:9600 enter=lf,echo\na:1\n");
    const std::vector<AnswerWithOptions> expected = {
        {"/dev/my port:9600", AnswerOptions{EnterSends::Lf, true, false, {}}}, {"a:1", std::nullopt}};
    EXPECT_EQ(answers.NewestWithOptions(), expected);
    // What the store holds in memory and what a fresh one reads must agree, down to the nullopt
    // for a:1.
    EXPECT_EQ(LoadedWithOptions(state), expected) << "the next run";
}

// What a version before the options reads in a line: one without a control
// byte and short enough is taken for an answer, and passed over for its bad
// field, so that the answers after it are still offered.
TEST(RememberedAnswers, AnOlderVersionPassesALineWithOptionsOver)
{
    // 900 bytes and ":115200" make 907. The options of Everything add 36 with their space, so the
    // longest line here has 943 bytes.
    const std::string longest = std::string(900, 'x') + ":115200";   // with every option, nearly the longest line
    for (const std::string& answer : {std::string("ttyUSB0:115200"), std::string("ttyS0:9600:7E1:rtscts"),
                                      std::string("rfc2217://lab-pi:3000:9600"), std::string("/dev/my port:9600:8N1"),
                                      longest}) {
        // Plain would prove nothing here: it is written as a bare answer, in which there is no
        // fault to find.
        for (const AnswerOptions& options : {AnswerOptions{EnterSends::Lf, false, false, {}}, Everything}) {
            const StateFolderFixture state;
            state.Answers().Remember(answer, options);
            std::string line = ReadWholeFile(state.File);
            ASSERT_TRUE(line.ends_with('\n')) << answer;
            // The limit and the checks below are for the line without its end, and '\n' would
            // itself count as a control byte.
            line.pop_back();
            EXPECT_LE(line.size(), RememberedAnswers::MaxAnswerBytes) << answer;
            EXPECT_TRUE(std::none_of(line.begin(), line.end(), [](char ch) {
                return static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f;
            })) << answer;
            // Both checks are needed together. A line that did not split would end the reading, as
            // "hello" does, and one without a fault would be offered as an answer with the options
            // as part of its last field.
            EXPECT_TRUE(SplitConnectAnswer(line).has_value()) << line;
            EXPECT_TRUE(FindConnectAnswerFault(line).has_value()) << line;
        }
    }
}

TEST(RememberedAnswers, NewestFirstEachOnceAtMostEight)
{
    const StateFolderFixture state;
    RememberedAnswers answers = state.Answers();
    for (const char* answer : {"a:1", "b:2", "c:3", "d:4", "e:5", "f:6", "g:7", "h:8", "i:9", "j:10"})
        answers.Remember(answer, {});
    // After ten answers the list runs from j:10 down to c:3, a:1 and b:2 having dropped off the
    // end. Using d:4 again moves it to the front and adds no ninth, so c:3 keeps its place.
    answers.Remember("d:4", {});
    const Answers expected = {"d:4", "j:10", "i:9", "h:8", "g:7", "f:6", "e:5", "c:3"};
    EXPECT_EQ(answers.Newest(), expected);
    EXPECT_EQ(ReadWholeFile(state.File), "d:4\nj:10\ni:9\nh:8\ng:7\nf:6\ne:5\nc:3\n") << "nothing else is stored";
    EXPECT_EQ(state.Loaded(), expected) << "the next run";
}

TEST(RememberedAnswers, WhatAnotherWindowRememberedIsKept)
{
    const StateFolderFixture state;
    RememberedAnswers first = state.Answers();
    RememberedAnswers second = state.Answers();
    first.Remember("ttyUSB0:115200", {});
    second.Remember("ttyACM0:9600", {});
    // Until this call the first store knows nothing of ttyACM0:9600. Remember reads the file again
    // and puts its own answer on top of what it finds. Writing just what it had in memory would
    // wipe out the other window's line.
    first.Remember("ttyS0:1200", {});
    EXPECT_EQ(first.Newest(), (Answers{"ttyS0:1200", "ttyACM0:9600", "ttyUSB0:115200"}));
    // The second store last touched the file before ttyS0:1200 was added, so it has to load again
    // to see it.
    second.Load();
    EXPECT_EQ(second.Newest(), first.Newest());
}

TEST(RememberedAnswers, BoardsOnTheNetworkAreRememberedBesideLocalPorts)
{
    const StateFolderFixture state;
    RememberedAnswers answers = state.Answers();
    // Schemes, brackets and the colons inside an address must come through the file unchanged,
    // though a colon also parts the fields of an answer.
    for (const char* answer : {"ttyUSB0:115200", "rfc2217://lab-pi:3000:115200", "tcp://[::1]:4000:9600:7E1:rtscts"})
        answers.Remember(answer, {});
    const Answers expected{"tcp://[::1]:4000:9600:7E1:rtscts", "rfc2217://lab-pi:3000:115200", "ttyUSB0:115200"};
    EXPECT_EQ(answers.Newest(), expected);
    EXPECT_EQ(state.Loaded(), expected) << "the next run";
}

TEST(RememberedAnswers, AnswersThatCannotBeKeptOnALineAreNotRemembered)
{
    const StateFolderFixture state;
    RememberedAnswers answers = state.Answers();
    // An answer the reader would stop at or pass over is refused before it is written, as it could
    // also cost the answers below it. The length 4 is given for the one with a NUL, because a
    // string_view made from a bare literal would end there.
    for (const std::string_view answer :
         {std::string_view(""), std::string_view("ttyUSB0"), std::string_view("a:1\nb:2"), std::string_view("a\r:1"),
          std::string_view("a\0:1", 4), std::string_view("\x1b[2J:1"), std::string_view("ttyUSB0:9600 xon=on"),
          std::string_view("ttyS0:115200:8N1:rts"), std::string_view("tcp://h:9600")})
        answers.Remember(answer, {});
    // With " enter=lf" after it, the line is one byte too long.
    const std::string tooLong = std::string(RememberedAnswers::MaxAnswerBytes - 10, 'x') + ":1";
    // The answer alone is MaxAnswerBytes - 8 bytes and would fit. " enter=lf" adds 9, which makes
    // the line MaxAnswerBytes + 1, so the length that counts is that of answer and options
    // together.
    answers.Remember(tooLong, AnswerOptions{EnterSends::Lf, false, false, {}});
    EXPECT_TRUE(answers.Newest().empty());
    // Refusing comes before any work on disk: not even the folder is made.
    EXPECT_FALSE(fs::exists(state.Folder)) << "nothing written";
}

TEST(RememberedAnswers, TheFolderIsMadePrivateAndTheFileReplaced)
{
    const StateFolderFixture state;
    const fs::path folder = state.State.File("local/state/quillmoor");
    // None of the three levels exists yet. The store makes the missing parents too, and those are
    // private like the folder itself.
    RememberedAnswers answers(folder.string());
    answers.Remember("a:1", {});
    EXPECT_EQ(fs::status(state.State.File("local")).permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);
    // A damaged file is written anew with what was sound in it.
    WriteWholeFile(folder / RememberedAnswers::FileName, "b:2\n\x01junk\nc:3\n");
    // The merge reads the damaged file as Load would: b:2 is kept, the line with the control byte
    // ends the reading, and c:3 behind it is lost.
    answers.Remember("d:4", {});
    EXPECT_EQ(ReadWholeFile(folder / RememberedAnswers::FileName), "d:4\nb:2\n");
    // The lock file stays after use, so it is expected here. Any other name would be something
    // left over from replacing the answers.
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{RememberedAnswers::FileName, RememberedAnswers::LockFileName}))
        << "no file left beside it";
}

// Two windows remembering at the same moment, again and again: each keeps
// the other's answer, the file read, merged and written under the lock.
// Two windows on one state folder, each keeping an answer of its own at the
// same moment, round after round (keep: whether it took it); the rounds, of
// either window, in which one did not, or the newest two the file holds were
// not both answers.
using KeepAnswer = std::function<bool(const std::string& answer)>;
std::vector<int> RoundsLostByTwoWindows(const StateFolderFixture& state, const std::function<KeepAnswer()>& openWindow)
{
    constexpr int Rounds = 100;
    // Both threads meet three times a round: to start writing together, to know that both have
    // written, and to know that both have looked. Without the second meeting a thread could read
    // the file before the other's answer is in it.
    std::barrier step(2);
    // Names the window and the round, as in "ttyA7:9600", so an answer left from an earlier round
    // cannot pass for this one's.
    const auto answerOf = [](char window, int round) { return std::string("tty") + window + std::to_string(round) + ":9600"; };
    const auto window = [&](char name, std::vector<int>& lostIn) {
        // Opened on the thread itself, so the windows meet in the state folder and not in a shared
        // store.
        const KeepAnswer keep = openWindow();
        for (int round = 0; round < Rounds; ++round) {
            step.arrive_and_wait();
            // A refusal is noted and the round goes on. Leaving the loop here would keep the other
            // thread waiting at the barrier without end.
            const bool kept = keep(answerOf(name, round));
            step.arrive_and_wait();
            const Answers onFile = state.Loaded();
            // Compared as a set, since either window may have written last. The min keeps the
            // range inside the vector when the file holds fewer than two answers.
            const std::set<std::string> newest(onFile.begin(), onFile.begin() + std::min<std::ptrdiff_t>(2, std::ssize(onFile)));
            if (!kept || newest != std::set<std::string>{answerOf('A', round), answerOf('B', round)})
                lostIn.push_back(round);
            step.arrive_and_wait();   // both have looked before the next round writes
        }
    };
    std::vector<int> lostA;
    std::vector<int> lostB;
    // Each thread fills a vector of its own, so no lock is needed, and they are joined before the
    // vectors are put together. std::thread copies its arguments, hence std::ref.
    std::thread first(window, 'A', std::ref(lostA));
    std::thread second(window, 'B', std::ref(lostB));
    first.join();
    second.join();
    // A round both windows found wrong is in the result twice, so its size counts findings, not
    // distinct rounds.
    lostA.insert(lostA.end(), lostB.begin(), lostB.end());
    return lostA;
}

// A wait no machine comes near: the tests are of the lock, not of the bound.
constexpr auto LongWait = std::chrono::minutes(1);

TEST(RememberedAnswers, TwoWindowsRememberingAtOnceKeepBothAnswers)
{
    const StateFolderFixture state;
    const std::vector<int> lost = RoundsLostByTwoWindows(state, [&] {
        // std::function copies what it holds; through the shared_ptr every copy works on the same
        // store, which lives as long as the last of them.
        auto answers = std::make_shared<RememberedAnswers>(state.Folder.string(), LongWait);
        return [answers](const std::string& answer) {
            answers->Remember(answer, {});
            // Nothing to report at this point: a lost answer shows when the round reads the file.
            return true;
        };
    });
    EXPECT_TRUE(lost.empty()) << lost.size() << " rounds lost an answer";
}

// The same through two sessions, each connected by its user's answer to the
// prompt: every answer a port opened with is kept by both windows.
TEST(RememberedAnswers, TwoSessionsConnectingAtOnceKeepBothAnswers)
{
    struct Window {
        // Starts unconnected, so the first Toggle of the first round connects and asks for the
        // answer.
        SessionHarness Session{false};
        RememberedAnswers Answers;
        explicit Window(const std::string& folder) : Answers(folder, LongWait) { Session.Terminal.RememberAnswersIn(Answers); }
    };
    const StateFolderFixture state;
    const std::vector<int> lost = RoundsLostByTwoWindows(state, [&] {
        auto window = std::make_shared<Window>(state.Folder.string());
        return [window](const std::string& answer) {
            SessionHarness& h = window->Session;
            // From the second round on the port is still open from the round before. Toggle would
            // then just close it, and no prompt would come.
            if (h.Connected())
                h.Toggle();   // DISCONNECT
            h.Answers = {answer};
            h.Toggle();   // CONNECT, answered
            // An answer is remembered when a port opened with it, so a failed connection counts as
            // a lost round.
            return h.Connected();
        };
    });
    EXPECT_TRUE(lost.empty()) << lost.size() << " rounds lost an answer";
}

TEST(RememberedAnswers, WithoutTheLockTheFileIsLeftAndTheAnswerHeld)
{
    struct Case {
        const char* Kind;
        // Puts the obstacle in place. The file returned holds the lock where another holder is
        // played; in the other cases it is empty, as the thing on disk is the obstacle.
        std::function<SafeFile::OpenFile(const StateFolderFixture&)> Block;
    };
    const auto lockFile = [](const StateFolderFixture& state) { return state.Folder / RememberedAnswers::LockFileName; };
    const Case cases[] = {
        {"held by another", [](const StateFolderFixture& state) {
             // Taken through the same call and name the store's lock has, with no waiting, since
             // nobody else can hold it in a fresh folder.
             SafeFile::OpenFile held = SafeFile::LockOwnFile(state.Folder.string(), RememberedAnswers::LockFileName,
                                                             std::chrono::milliseconds(0));
             EXPECT_TRUE(held.IsOpen());
             return held;
         }},
        {"a symlink", [&](const StateFolderFixture& state) {
             fs::create_symlink(state.State.File("elsewhere"), lockFile(state));
             return SafeFile::OpenFile();
         }},
        {"a FIFO", [&](const StateFolderFixture& state) {
             MakeFifo(lockFile(state));
             return SafeFile::OpenFile();
         }},
        {"a directory", [&](const StateFolderFixture& state) {
             fs::create_directory(lockFile(state));
             return SafeFile::OpenFile();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Kind);
        const StateFolderFixture state;
        state.Write("old:1\n");
        // Has to live until Close below, as the lock is held through this open file.
        SafeFile::OpenFile blocker = c.Block(state);
        // A wait of zero lets Remember give up at once, so the test does not sit out a longer
        // bound.
        RememberedAnswers answers(state.Folder.string(), std::chrono::milliseconds(0));
        answers.Remember("new:2", {});
        EXPECT_EQ(ReadWholeFile(state.File), "old:1\n");
        // Opening the lock through the symlink would have created its target. symlink_status looks
        // at the name itself.
        EXPECT_FALSE(fs::exists(fs::symlink_status(state.State.File("elsewhere"))));
        answers.Load();
        // Load puts the answer held in memory above those of the file and does not replace it with
        // them.
        EXPECT_EQ(answers.Newest(), (Answers{"new:2", "old:1"})) << "offered all the same";

        // With the lock free and the obstacle removed, the next Remember also writes new:2, which
        // was held back before.
        blocker.Close();
        fs::remove(lockFile(state));
        answers.Remember("next:3", {});
        EXPECT_EQ(ReadWholeFile(state.File), "next:3\nnew:2\nold:1\n");
    }
}

// None of these stop the program: the answers of this run are held and
// offered, and the name is left as it is.
TEST(RememberedAnswers, AFileThatCannotBeReadOrWrittenIsLeftAlone)
{
    struct Case {
        const char* Kind;
        std::function<void(const StateFolderFixture&)> Make;
    };
    // A file that must come through unchanged. Two cases lead to it by symlink, one through the
    // file's name and one through the folder's.
    const auto elsewhere = [](const StateFolderFixture& state) {
        fs::create_directory(state.State.File("elsewhere"));
        WriteWholeFile(state.State.File("elsewhere") / RememberedAnswers::FileName, "precious:1\n");
    };
    const Case cases[] = {
        {"a FIFO", [](const StateFolderFixture& state) {
             fs::create_directory(state.Folder);
             MakeFifo(state.File);
         }},
        {"a directory", [](const StateFolderFixture& state) { fs::create_directories(state.File); }},
        {"a symlink to a device", [](const StateFolderFixture& state) {
             fs::create_directory(state.Folder);
             fs::create_symlink("/dev/zero", state.File);
         }},
        {"a symlink to a file", [&](const StateFolderFixture& state) {
             elsewhere(state);
             fs::create_directory(state.Folder);
             fs::create_symlink(state.State.File("elsewhere") / RememberedAnswers::FileName, state.File);
         }},
        {"a symlinked folder", [&](const StateFolderFixture& state) {
             elsewhere(state);
             fs::create_directory_symlink(state.State.File("elsewhere"), state.Folder);
         }},
        {"a file in place of the folder", [](const StateFolderFixture& state) { WriteWholeFile(state.Folder, "x"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Kind);
        const StateFolderFixture state;
        c.Make(state);
        // Taken without following links, so a symlink replaced by a plain file would show as a
        // change of type.
        const fs::file_type folderBefore = fs::symlink_status(state.Folder).type();
        const fs::file_type fileBefore = fs::symlink_status(state.File).type();
        RememberedAnswers answers = state.Answers();
        answers.Load();
        // True for the symlinked cases too: precious:1 is not offered, because the store does not
        // read through a link at the folder or the file.
        EXPECT_TRUE(answers.Newest().empty());
        answers.Remember("a:1", {});
        answers.Remember("b:2", {});
        // A load that finds nothing readable must not drop the answers already held.
        answers.Load();
        EXPECT_EQ(answers.Newest(), (Answers{"b:2", "a:1"}));
        EXPECT_EQ(fs::symlink_status(state.Folder).type(), folderBefore);
        EXPECT_EQ(fs::symlink_status(state.File).type(), fileBefore);
        if (fs::exists(state.State.File("elsewhere"))) {
            EXPECT_EQ(ReadWholeFile(state.State.File("elsewhere") / RememberedAnswers::FileName), "precious:1\n");
        }
    }
}

TEST(RememberedAnswers, AnUnreadableFileIsLeftAlone)
{
    const StateFolderFixture state;
    state.Write("a:1\n");
    RememberedAnswers answers = state.Answers();
    {
        const DeviceWithoutAccess unreadable(state.File.string());
        // If the file could still be read, the rest would test nothing, so the test stops here.
        ASSERT_TRUE(unreadable.Denied());
        answers.Remember("b:2", {});
        // Just the new answer, as a:1 could not be read to be merged. The file is then not
        // replaced either, since that would throw away answers the store has not seen.
        EXPECT_EQ(answers.Newest(), Answers{"b:2"});
    }
    EXPECT_EQ(ReadWholeFile(state.File), "a:1\n");
}

TEST(RememberedAnswers, WithoutAFolderTheyLastTheRun)
{
    RememberedAnswers answers(std::nullopt);
    answers.Remember("a:1", {});
    answers.Remember("b:2", {});
    // With no folder there is nothing to read, and the load must leave the two answers in place.
    answers.Load();
    EXPECT_EQ(answers.Newest(), (Answers{"b:2", "a:1"}));
}

TEST(RememberedAnswers, TheFolderComesFromTheEnvironment)
{
    // A null pointer stands for a variable that is not set. A value counts when it is an absolute
    // path: "", "state" and "~/state" are ignored as if unset, and HOME is held to the same rule.
    // With neither usable there is no folder. A slash at the end is not doubled.
    const struct {
        const char* XdgStateHome;
        const char* Home;
        std::optional<std::string> Folder;
    } cases[] = {
        {"/srv/state", "/home/ann", "/srv/state/quillmoor"},
        {"/srv/state/", "/home/ann", "/srv/state/quillmoor"},
        {"/srv/state", nullptr, "/srv/state/quillmoor"},
        {nullptr, "/home/ann", "/home/ann/.local/state/quillmoor"},
        {nullptr, "/home/ann/", "/home/ann/.local/state/quillmoor"},
        {"", "/home/ann", "/home/ann/.local/state/quillmoor"},
        {"state", "/home/ann", "/home/ann/.local/state/quillmoor"},
        {"~/state", "/home/ann", "/home/ann/.local/state/quillmoor"},
        {nullptr, nullptr, std::nullopt},
        {nullptr, "", std::nullopt},
        {"state", "ann", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StateFolder(c.XdgStateHome, c.Home), c.Folder)
            << (c.XdgStateHome ? c.XdgStateHome : "(unset)") << ", " << (c.Home ? c.Home : "(unset)");
}

// ~/.local/state is often a symlink the user made, to another disk or to a
// folder kept with the dotfiles: it is followed.
TEST(RememberedAnswers, ASymlinkedStateHomeIsFollowed)
{
    TempDirectory home;
    TempDirectory disk;
    fs::create_directory(home.File(".local"));
    // The link is a parent of the store's own folder. That is followed, whereas a link in place of
    // the quillmoor folder itself is refused.
    fs::create_directory_symlink(disk.Path(), home.File(".local/state"));
    const ScopedEnvironmentVariable homeVariable("HOME", home.Path().c_str());
    const ScopedEnvironmentVariable stateVariable("XDG_STATE_HOME", nullptr);
    // HOME decides here and gives .local/state/quillmoor below it. The file is then looked for on
    // the other side of the link.
    RememberedAnswers answers(StateFolder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")));
    answers.Remember("ttyUSB0:115200", {});
    EXPECT_EQ(ReadWholeFile(disk.File("quillmoor") / RememberedAnswers::FileName), "ttyUSB0:115200\n");
}

} // namespace
