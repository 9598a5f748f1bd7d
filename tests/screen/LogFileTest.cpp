#include "screen/LogFile.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

namespace {

TEST(LogFile, CreateEmptiesAnExistingFileAndCloseKeepsEveryByte)
{
    TempDirectory dir;
    const std::string path = dir.File("session.log").string();
    WriteWholeFile(path, "old contents");
    LogFile log;
    ASSERT_TRUE(log.Create(path));
    EXPECT_TRUE(log.Logging());
    std::string written;
    for (int i = 0; i < 100000; ++i) {   // spans many buffer fills
        const auto byte = static_cast<std::uint8_t>(i * 7);
        log.Write(byte);
        written.push_back(static_cast<char>(byte));
    }
    log.Close();
    EXPECT_FALSE(log.Logging());
    EXPECT_EQ(ReadWholeFile(path), written);
}

TEST(LogFile, CreateFailsInAMissingFolder)
{
    TempDirectory dir;
    LogFile log;
    EXPECT_FALSE(log.Create(dir.File("no/such/folder/log.txt").string()));
    EXPECT_FALSE(log.Logging());
    log.Write('x');   // harmless while not logging
    log.Close();
}

} // namespace
