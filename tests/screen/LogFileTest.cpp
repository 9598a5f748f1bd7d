/*
 * Runs the session log against real files in a temporary directory and reads them back to see what
 * arrived. Bytes go through a buffer, so a test calls WriteOut or Close before it expects them in
 * the file. Lines can carry a time stamp, taken from a ByteArrival that the tests replace with a
 * predictable one. A full disk is played by a limit on file size: the write that fails ends
 * logging, and what had reached the file stays.
 */
#include "screen/LogFile.h"
#include "support/SpecialFiles.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

namespace {

TEST(LogFile, CreateEmptiesAnExistingFileAndCloseKeepsEveryByte)
{
    TempDirectory dir;
    const std::string path = dir.File("session.log").string();
    WriteWholeFile(path, "old contents");
    LogFile log;
    // Create answers with the reason for a failure, so an empty string means the log is open.
    ASSERT_EQ(log.Create(path), "");
    EXPECT_TRUE(log.Logging());
    std::string written;
    for (int i = 0; i < 100000; ++i) {   // spans many buffer fills
        // 7 is odd, so i * 7 runs through all 256 byte values before it repeats; NUL, CR and LF
        // are written like the others.
        const auto byte = static_cast<std::uint8_t>(i * 7);
        log.Write(byte);
        written.push_back(static_cast<char>(byte));
    }
    log.Close();
    EXPECT_FALSE(log.Logging());
    EXPECT_EQ(ReadWholeFile(path), written);
}

TEST(LogFile, WriteOutPutsWhatCameInTheFileAtOnce)
{
    TempDirectory dir;
    const std::string path = dir.File("session.log").string();
    LogFile log;
    ASSERT_EQ(log.Create(path), "");
    for (char ch : std::string("seen"))
        log.Write(static_cast<std::uint8_t>(ch));
    // Four bytes are too few to fill the buffer, so they are not in the file yet.
    EXPECT_EQ(ReadWholeFile(path), "");
    log.WriteOut();
    EXPECT_EQ(ReadWholeFile(path), "seen");
    log.WriteOut();   // nothing new: nothing changes
    EXPECT_TRUE(log.Logging());
    EXPECT_EQ(ReadWholeFile(path), "seen");
}

TEST(LogFile, CreateTellsWhyItCannot)
{
    TempDirectory dir;
    LogFile log;
    // The folders on the way are not made for the caller: a missing one is an error.
    EXPECT_EQ(log.Create(dir.File("no/such/folder/log.txt").string()), "No such file or directory");
    EXPECT_EQ(log.Create(dir.Path().string()), "Is a directory");
    EXPECT_FALSE(log.Logging());
    log.Write('x');   // harmless while not logging
    log.WriteOut();
    log.Close();
}

TEST(LogFile, AFailedWriteEndsLoggingAndKeepsWhatReachedTheFile)
{
    TempDirectory dir;
    const std::string path = dir.File("session.log").string();
    LogFile log;
    ASSERT_EQ(log.Create(path), "");
    // Set after Create and held to the end of the test. The first 4096 bytes just fit, so logging
    // goes on; the next byte is the one that fails.
    const ScopedFileSizeLimit fullDisk(4096);
    for (int i = 0; i < 4096; ++i)
        log.Write('a');
    log.WriteOut();
    EXPECT_TRUE(log.Logging());
    log.Write('b');
    log.WriteOut();
    EXPECT_FALSE(log.Logging());
    EXPECT_EQ(ReadWholeFile(path), std::string(4096, 'a'));
}

// Arrivals the test hands out, one a stamp, each a millisecond after the last.
struct CountedArrivals : ByteArrival {
    // The first number is 13:03:22.517 in UTC, and the 60 makes it the 14:03:22.517 seen in the
    // stamps.
    WallTime Next{1'799'067'802'517, 60};
    int Asked = 0;

    WallTime ArrivalOfNextByte() override
    {
        ++Asked;
        const WallTime arrival = Next;
        Next.UnixMs += 1;
        return arrival;
    }
};

void WriteText(LogFile& log, std::string_view text)
{
    for (const char ch : text)
        log.Write(static_cast<std::uint8_t>(ch));
}

// A log created anew, its stamps' arrivals counted.
struct StampedLog {
    // Stands first because Path is made from it, and because members go in reverse order: the log
    // is gone before its directory.
    TempDirectory Dir;
    const std::string Path = Dir.File("session.log").string();
    LogFile Log;
    CountedArrivals Arrivals;

    // A second call empties the same file, but Arrivals runs on, so stamps continue from one file
    // to the next. Stamping is set before any byte is written, so it covers the first line.
    bool Create(bool stamped)
    {
        const bool created = Log.Create(Path).empty();
        Log.StampLinesFrom(stamped ? &Arrivals : nullptr);
        return created;
    }
};

TEST(LogFile, StampedLinesBeginWithTheArrivalOfTheirFirstByteFromTheNextLineOn)
{
    StampedLog h;
    ASSERT_TRUE(h.Create(false));
    WriteText(h.Log, "plain ");
    h.Log.StampLinesFrom(&h.Arrivals);   // the line under way stays as it began
    EXPECT_TRUE(h.Log.StampsLines());
    // 's' asks for .517, the bare LF for .518 and the CR for .519: a CR at the start is a line's
    // first byte, not an end. The final LF asks for nothing.
    WriteText(h.Log, "line\r\nsecond\n\n\rthird\n");
    EXPECT_EQ(h.Arrivals.Asked, 3);   // nothing is asked before a line's first byte comes
    h.Log.StampLinesFrom(nullptr);
    WriteText(h.Log, "last\n");
    h.Log.Close();
    EXPECT_EQ(ReadWholeFile(h.Path), "plain line\r\n"
                                   "2027-01-04T14:03:22.517 second\n"
                                   "2027-01-04T14:03:22.518 \n"
                                   "2027-01-04T14:03:22.519 \rthird\n"
                                   "last\n");
    // A new file begins with a line.
    ASSERT_TRUE(h.Create(true));
    WriteText(h.Log, "x");
    h.Log.Close();
    EXPECT_EQ(ReadWholeFile(h.Path), "2027-01-04T14:03:22.520 x");
}

TEST(LogFile, AStampAtTheEndOfTheBufferIsWrittenWholeAndAFullDiskEndsLogging)
{
    StampedLog h;
    ASSERT_TRUE(h.Create(true));
    std::string expected;
    // A stamp and its space take 24 bytes and the text 1 to 37, so line lengths keep shifting over
    // some 17000 bytes.
    for (int line = 0; line < 400; ++line) {   // stamps fall on every place of the buffer's end
        const std::string text = std::string(static_cast<std::size_t>(line % 37), 'a') + "\n";
        WriteText(h.Log, text);
        // Next has already moved on by the time the line is written, so the stamp used is one
        // millisecond earlier.
        expected += LocalTimeStamp({h.Arrivals.Next.UnixMs - 1, 60}) + " " + text;
    }
    h.Log.Close();
    EXPECT_EQ(ReadWholeFile(h.Path), expected);

    ASSERT_TRUE(h.Create(true));
    const ScopedFileSizeLimit fullDisk(4096);
    // Each line is 60 bytes with its stamp: 68 of them make 4080, and the 69th gets only 16 bytes
    // in before the limit. The loop therefore ends long before 200.
    for (int i = 0; i < 200 && h.Log.Logging(); ++i) {
        WriteText(h.Log, "a line of forty bytes, give or take\n");
        h.Log.WriteOut();
    }
    EXPECT_FALSE(h.Log.Logging());
    EXPECT_EQ(ReadWholeFile(h.Path).size(), 4096u);
}

} // namespace
