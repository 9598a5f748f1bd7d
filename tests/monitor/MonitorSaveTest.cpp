/*
 * Checks saving a record to disk: the file's exact contents, and the system's error text returned
 * when opening or writing fails. An empty string means success.
 */
#include "monitor/MonitorSave.h"
#include "support/SpecialFiles.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

constexpr auto R = LineDirection::Received;
constexpr auto T = LineDirection::Sent;

TEST(MonitorSave, TheFileHoldsEveryRowAsShownAfterTheDroppedNotice)
{
    TempDirectory dir;
    const std::string path = dir.File("monitor.txt").string();
    WriteWholeFile(path, "old contents, longer than what replaces them, to be sure it is emptied first");
    // The three pieces come to 4 + 5 + 3 = 12 bytes, one over the limit of 11, so the whole chunk
    // "gone" is dropped and the notice appears.
    MonitorRecord record({11, 8, 8});
    record.Add(R, "gone", 0, 0, {});
    record.Add(R, "ab\ncd", 1, 1500, {});
    record.Add(T, "\x1b[A", 2, 1600, {});
    const MonitorLook look{MonitorFormat::Text, MonitorTime::SinceOpen};
    EXPECT_EQ(SaveMonitorText(record, look, path), "");
    EXPECT_EQ(ReadWholeFile(path), "... earlier bytes dropped\n"
                                   "      1.500 RX  ab\\n\n"
                                   "                cd\n"
                                   "      1.600 TX  \\e[A\n");

    // An empty record has neither rows nor notice, yet still replaces the earlier file with an
    // empty one.
    MonitorRecord whole;
    EXPECT_EQ(SaveMonitorText(whole, look, path), "");
    EXPECT_EQ(ReadWholeFile(path), "");
}

TEST(MonitorSave, AFileThatCannotBeWrittenIsToldAndAFloodOfRowsGoesInBlocks)
{
    TempDirectory dir;
    MonitorRecord record;
    std::string line(60, 'x');
    // Alternating directions and new ticks keep each line a chunk of its own, with its own stamped
    // row.
    for (std::uint32_t tick = 0; tick < 20000; ++tick)
        record.Add(tick % 2 == 0 ? R : T, line, tick, tick, {});
    const MonitorLook look{MonitorFormat::Hex, MonitorTime::WallClock};
    EXPECT_EQ(SaveMonitorText(record, look, dir.Path().string()), "Is a directory");
    EXPECT_EQ(SaveMonitorText(record, look, dir.File("no/such/folder").string()), "No such file or directory");

    const std::string path = dir.File("monitor.txt").string();
    ASSERT_EQ(SaveMonitorText(record, look, path), "");
    const auto size = std::filesystem::file_size(path);
    EXPECT_GT(size, 4u << 20);
    // Half the size just written lets the next save open the file but fail partway through
    // writing.
    const ScopedFileSizeLimit fullDisk(size / 2);
    EXPECT_EQ(SaveMonitorText(record, look, path), "File too large");
}

} // namespace
