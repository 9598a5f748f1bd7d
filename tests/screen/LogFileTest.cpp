/*
 * Writes session logs into temporary directories and reads the files back to check what arrived
 * and when. Create returns an empty string on success and otherwise the system's error text.
 * Written bytes wait in a buffer until it fills or WriteOut or Close is called, so a failed write
 * may only come to light then, and it turns logging off.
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
    ASSERT_EQ(log.Create(path), "");
    EXPECT_TRUE(log.Logging());
    std::string written;
    for (int i = 0; i < 100000; ++i) {   // spans many buffer fills
        // As 7 is odd, the pattern passes through all 256 byte values before it repeats, so a
        // piece lost or doubled at a buffer boundary is likely to show.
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
    // The four bytes are still in the buffer.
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
    // Exactly 4096 bytes fit, so the first WriteOut succeeds.
    const ScopedFileSizeLimit fullDisk(4096);
    for (int i = 0; i < 4096; ++i)
        log.Write('a');
    log.WriteOut();
    EXPECT_TRUE(log.Logging());
    // One byte too many, but it only goes into the buffer; the next WriteOut is what meets the
    // limit.
    log.Write('b');
    log.WriteOut();
    EXPECT_FALSE(log.Logging());
    EXPECT_EQ(ReadWholeFile(path), std::string(4096, 'a'));
}

} // namespace
