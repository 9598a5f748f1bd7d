/*
 * Writes small captures by hand and checks what CaptureReader makes of them. Open checks the
 * timing file against the data and returns a fault as text, empty when there is none. After that
 * NextAt gives the moment of the next piece, in microseconds from the start, and Read fetches its
 * bytes, until NextAt is empty. Script's present timing format, its classic one and a data file
 * with no timing are played, then broken captures, including one cut short after Open.
 */
#include "capture/CaptureReader.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <regex>
#include <utility>
#include <vector>

namespace {

// Each piece read, with the moment it comes: "12000:abc".
std::vector<std::string> Pieces(CaptureReader& reader, std::size_t most = 1000)
{
    // A piece holds at most the given number of bytes, so a longer entry shows up as several
    // pieces with the same moment.
    std::vector<std::string> pieces;
    std::vector<char> piece(most);
    std::string fault;
    while (const std::optional<std::uint64_t> at = reader.NextAt()) {
        const std::size_t count = reader.Read(piece, fault);
        pieces.push_back(std::to_string(*at) + ":" + std::string(piece.data(), count));
    }
    EXPECT_EQ(fault, "");
    return pieces;
}

struct Capture {
    TempDirectory Dir;
    std::string Path = Dir.File("cap").string();

    // Without timing no .timing file is written at all, which is not the same as an empty one: the
    // reader then takes the data file as bare bytes.
    Capture(const std::string& data, const std::optional<std::string>& timing)
    {
        WriteWholeFile(Path, data);
        if (timing)
            WriteWholeFile(Path + ".timing", *timing);
    }
    // The text with "%P" for the capture's path.
    std::string Named(const std::string& text) const { return std::regex_replace(text, std::regex("%P"), Path); }
};

TEST(CaptureReader, PlaysTheReceivedBytesAtTheirMomentsAndPassesOverWhatWasSent)
{
    Capture capture("Script started on ...\nabcKEYdefgh\nScript done\n",
                    "H 0.000000 START_TIME x\n"
                    "O 0.012000 3\n"
                    "I 0.500000 3\n"
                    "S 0.000010 SIGWINCH ROWS=24 COLS=80\n"
                    "O 1.000000 2\n"
                    "O 0.000000 0\n"
                    "O 0.000001 3\n"
                    "H 0.000000 DURATION 2.0\n");
    CaptureReader reader;
    ASSERT_EQ(reader.Open(capture.Path), "");
    // The delays of entries that play nothing still count: 12000 + 500000 for the keys + 10 for
    // the signal + 1000000 gives 1512010. The entry of 0 bytes yields no piece, and fgh, one
    // microsecond later, is split by the limit of 2.
    EXPECT_EQ(Pieces(reader, 2), (std::vector<std::string>{"12000:ab", "12000:c", "1512010:de", "1512011:fg", "1512011:h"}));
}

TEST(CaptureReader, ReadsScriptsClassicTimingAndABareByteFileAllAtOnce)
{
    {
        Capture capture("header\nonetwo", "0.5 3\n0.25 3\n");
        CaptureReader reader;
        ASSERT_EQ(reader.Open(capture.Path), "");
        // Classic lines have no letter and count as received. Their delays add up too: 0.5 s, then
        // 0.5 + 0.25 = 0.75 s.
        EXPECT_EQ(Pieces(reader), (std::vector<std::string>{"500000:one", "750000:two"}));
    }
    {
        // No timing file: every byte is the device's, the first line too.
        Capture capture("not a header\n\x1b[2J" + std::string(3000, 'x'), std::nullopt);
        CaptureReader reader;
        ASSERT_EQ(reader.Open(capture.Path), "");
        // The text before the x's is 13 + 4 = 17 bytes, so the first piece of 2048 holds 2031 of
        // them and the second the other 969. Both come at moment 0.
        const std::vector<std::string> pieces = Pieces(reader, 2048);
        ASSERT_EQ(pieces.size(), 2u);
        EXPECT_EQ(pieces[0], "0:not a header\n\x1b[2J" + std::string(2048 - 17, 'x'));
        EXPECT_EQ(pieces[1], "0:" + std::string(3000 - 2048 + 17, 'x'));
    }
}

struct FaultCase {
    const char* Kind;
    std::string Data;
    std::string Timing;
    std::string Fault;   // %P for the capture's path
};

TEST(CaptureReader, AFaultyCaptureIsOneLineNamingTheFileAndTheLineBeforeAnythingPlays)
{
    // Some cases sit right on an edge. In "data cut short" the first two entries use up the 3
    // bytes of abc, so the third is the one named. A quoted line is cut after 60 characters, here
    // 6 + 54, and control characters are spelled out. The count 18446744073709551615 is the
    // largest 64 bits hold: a sum that wrapped would come to 0 with the next entry's 1 and seem to
    // fit.
    const FaultCase cases[] = {
        {"a line cut short", "h\nabc", "O 0.1 2\nO 0.", "%P.timing:2: the line has no end: the file is cut short"},
        {"the last line cut short", "h\nabc", "O 0.1 2\nO 0.2 1", "%P.timing:2: the line has no end: the file is cut short"},
        {"data cut short", "h\nabc", "O 0.1 2\nI 0.1 1\nO 0.1 1\n",
         "%P.timing:3: 'O 0.1 1' goes past the end of %P: the file is cut short"},
        {"no header", "abc", "O 0.1 2\n", "%P: the first line, script's header, has no end"},
        {"a bad count", "h\nabc", "H 0.0 X y\nO 0.1 two\n", "%P.timing:2: the byte count is not a number: 'O 0.1 two'"},
        {"a bad delay", "h\nabc", "O soon 2\n", "%P.timing:1: the delay is not a number of seconds: 'O soon 2'"},
        {"an empty line", "h\nabc", "O 0.1 2\n\n", "%P.timing:2: no entry of script's timing (O, I, H or S, then the delay): ''"},
        {"control characters", "h\nabc", "O 0.1 2\x1b]0;x\x07\n",
         "%P.timing:1: the byte count is not a number: 'O 0.1 2\\x1b]0;x\\x07'"},
        {"a long line", "h\nabc", "O 0.1 " + std::string(100, '9') + "\n",
         "%P.timing:1: the byte count is not a number: 'O 0.1 " + std::string(54, '9') + "...'"},
        {"a line past the bound", "h\nabc", "H 0.0 COMMAND " + std::string(5000, 'c') + "\n",
         "%P.timing:1: the line is longer than 4096 bytes"},
        {"a count past any file", "h\nabc", "O 0.1 18446744073709551615\nO 0.1 1\n",
         "%P.timing:1: 'O 0.1 18446744073709551615' goes past the end of %P: the file is cut short"},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.Kind);
        Capture capture(c.Data, c.Timing);
        CaptureReader reader;
        EXPECT_EQ(reader.Open(capture.Path), capture.Named(c.Fault));
    }
    // A file that cannot be read says so in the system's words, as SafeFile has them.
    TempDirectory dir;
    CaptureReader reader;
    const std::string none = dir.File("none").string();
    // Compared with what SafeFile itself says, so the test does not depend on the system's
    // wording.
    EXPECT_EQ(reader.Open(none), none + ": " + SafeFile::OpenRegularForReading(none).Failure);
    // A directory in the timing file's place cannot be read as a file. The data file beside it is
    // sound, so the fault must name the timing file.
    std::filesystem::create_directory(dir.File("cap.timing"));
    WriteWholeFile(dir.File("cap"), "h\n");
    const std::string timing = dir.File("cap.timing").string();
    EXPECT_EQ(reader.Open(dir.File("cap").string()), timing + ": " + SafeFile::OpenRegularForReading(timing).Failure);
}

TEST(CaptureReader, AFileCutShortWhileItPlaysEndsThePlayWithItsFault)
{
    // Several blocks long, so that much of the data is still unread when the file shrinks.
    const std::size_t length = 3 * BufferedInput::BlockBytes;
    Capture capture("h\n" + std::string(length, 'x'), "O 0.1 " + std::to_string(length) + "\n");
    CaptureReader reader;
    ASSERT_EQ(reader.Open(capture.Path), "");
    // Cut after Open has found the length right, so only Read can notice it.
    std::filesystem::resize_file(capture.Path, 100);
    std::array<char, 4096> piece{};
    std::string fault;
    std::size_t played = 0;
    while (reader.NextAt() && fault.empty())
        played += reader.Read(piece, fault);
    EXPECT_EQ(fault, capture.Path + ": the file is cut short");
    EXPECT_LT(played, length);
    // A fault ends the play for good, so a loop on NextAt alone also stops.
    EXPECT_FALSE(reader.NextAt());
}

} // namespace
