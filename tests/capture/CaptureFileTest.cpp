/*
 * Drives a capture of a terminal line and judges it by the files it leaves. Create opens the data
 * file and the .timing file beside it, Start takes them over, and the capture then watches the
 * LineTap until Close or a failed write. Bytes wait in a buffer and reach the disk through
 * WaitForTheDisk, Close or the buffer filling up. The tests read the files raw or play them back
 * through CaptureReader, which gives the received bytes and passes over the sent ones. Names that
 * Create must refuse and disks that fill up are tried as well.
 */
#include "capture/CaptureFile.h"
#include "capture/CaptureReader.h"
#include "support/AsNobody.h"
#include "support/FakePlatform.h"
#include "support/SpecialFiles.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <regex>

namespace {

namespace fs = std::filesystem;

// Script's time stamps as "T", so that the rest can be compared whole.
std::string WithoutTimes(const std::string& text)
{
    return std::regex_replace(text, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d[+-]\d\d:\d\d)"), "T");
}

// What a capture plays back from its files as they are now.
std::string PlayedBack(const std::string& path)
{
    // Faults are checked with EXPECT, so a bad capture fails the test while the caller still gets
    // whatever was played for its own comparison.
    CaptureReader reader;
    const std::string fault = reader.Open(path);
    EXPECT_EQ(fault, "");
    std::string played;
    std::array<char, 1000> piece{};
    std::string readFault;
    // An entry longer than the 1000-byte piece takes several reads, joined here; NextAt is empty
    // once nothing is left to play.
    while (reader.NextAt())
        played.append(piece.data(), reader.Read(piece, readFault));
    EXPECT_EQ(readFault, "");
    return played;
}

// The order of the members matters: Path is built from Dir, and Capture from Tap and Platform.
// They are destroyed in reverse, so Capture goes while the tap and the platform it was given still
// exist, and Dir goes last.
struct CaptureHarness {
    TempDirectory Dir;
    std::string Path = Dir.File("session.cap").string();
    FakePlatform Platform;
    LineTap Tap;
    CaptureFile Capture{Tap, Platform};

    void Start()
    {
        // A failed ASSERT leaves only this method, not the test that called it, so the test would
        // go on with a capture that never started.
        CaptureFile::Created created = CaptureFile::Create(Path);
        ASSERT_EQ(created.Failure, "");
        Capture.Start(std::move(created.Opened));
    }
};

TEST(CaptureFile, WritesBothDirectionsAsScriptDoesEachEntryTimedFromTheOneBefore)
{
    CaptureHarness h;
    h.Platform.Now = 4294967000u;   // the ticks wrap meanwhile
    // Starts after the clock is set, because the first delay counts from here: 4294967005 -
    // 4294967000 is the 0.005000 of the first entry.
    h.Start();
    EXPECT_TRUE(h.Capture.Capturing());
    EXPECT_TRUE(h.Tap.Watched());
    h.Tap.Received("abc", 4294967005u);
    h.Tap.Sent("k", 4294967005u);
    // One direction within one tick is one entry.
    h.Tap.Received("def", 4294967005u);
    h.Tap.Received("gh", 4294967005u);
    // The ticks wrap between this entry and the last: 291 ms up to the wrap and 709 after it make
    // the delay of 1.000000. The duration crosses it the same way, 296 + 1704 = 2000 ms from Start
    // to Close.
    h.Tap.Sent("\x06", 709);
    // The length is given because the first byte is a NUL, which would end a plain C string at
    // once.
    h.Tap.Received(std::string("\0\xff", 2), 710);
    h.Platform.Now = 1704;
    h.Capture.Close();
    EXPECT_FALSE(h.Capture.Capturing());
    EXPECT_FALSE(h.Tap.Watched());

    // Both directions share the one data file in the order they came, so the sent k stands between
    // abc and defgh. Only the timing file tells them apart.
    EXPECT_EQ(WithoutTimes(ReadWholeFile(h.Path)), "Script started on T [COLUMNS=\"80\" LINES=\"24\"]\n"
                                                   "abckdefgh\x06" + std::string("\0\xff", 2) + "\nScript done on T\n");
    EXPECT_EQ(WithoutTimes(ReadWholeFile(h.Path + ".timing")), "H 0.000000 START_TIME T\n"
                                                               "H 0.000000 COLUMNS 80\n"
                                                               "H 0.000000 LINES 24\n"
                                                               "H 0.000000 TIMING_LOG " + h.Path + ".timing\n"
                                                               "H 0.000000 OUTPUT_LOG " + h.Path + "\n"
                                                               "H 0.000000 INPUT_LOG " + h.Path + "\n"
                                                               "O 0.005000 3\n"
                                                               "I 0.000000 1\n"
                                                               "O 0.000000 5\n"
                                                               "I 1.000000 1\n"
                                                               "O 0.001000 2\n"
                                                               "H 0.000000 DURATION 2.000000\n");
    // The k and the \x06 are gone, being sent, and so are script's first and last lines, which no
    // timing entry counts.
    EXPECT_EQ(PlayedBack(h.Path), "abcdefgh" + std::string("\0\xff", 2));
    h.Tap.Received("after", 2000);   // a closed capture takes nothing
    EXPECT_FALSE(h.Capture.Pending());
}

TEST(CaptureFile, WhatIsOnTheDiskPlaysBackOnceWrittenOutAndABufferThatFillsGoesByItself)
{
    CaptureHarness h;
    h.Start();
    h.Tap.Received("first", 1);
    h.Tap.Sent("typed", 2);
    EXPECT_TRUE(h.Capture.Pending());
    h.Capture.WaitForTheDisk();
    EXPECT_FALSE(h.Capture.Pending());
    EXPECT_EQ(PlayedBack(h.Path), "first");

    // Held while the buffer has room: what is on the disk still agrees.
    const std::string block(CaptureFile::DataBufferBytes / 4, 'x');
    // A quarter of the buffer here and three more in the loop below add up to exactly
    // DataBufferBytes, and nothing older is waiting, since WaitForTheDisk has emptied the buffer.
    h.Tap.Received(block, 3);
    EXPECT_TRUE(h.Capture.Pending());
    EXPECT_EQ(PlayedBack(h.Path), "first");
    // No WaitForTheDisk follows these, so the wait for Pending to turn false ends only if the full
    // buffer is written without being asked for.
    for (std::uint32_t tick = 4; tick < 7; ++tick)
        h.Tap.Received(block, tick);
    // The full buffer went to the writer of itself.
    while (h.Capture.Pending()) {
    }
    EXPECT_EQ(PlayedBack(h.Path), "first" + block + block + block + block);
}

// A name that is not a new or regular file we may write, and what is said of it.
struct OddCapture {
    const char* Kind;
    std::function<std::string(const TempDirectory&)> Make;   // the capture's name
    // Takes the name Make returned, as the temporary directory, and with it the expected message,
    // differs from run to run.
    std::function<std::string(const std::string&)> Failure;
};

const std::array OddCaptures{
    OddCapture{"FIFO", [](const TempDirectory& dir) {
                   MakeFifo(dir.File("cap"));
                   return dir.File("cap").string();
               },
               [](const std::string& path) { return path + ": Not a regular file"; }},
    OddCapture{"FIFO for the timing", [](const TempDirectory& dir) {
                   MakeFifo(dir.File("cap.timing"));
                   return dir.File("cap").string();
               },
               [](const std::string& path) { return path + ".timing: Not a regular file"; }},
    // Nobody chose the timing file's name: it is never reached through a link.
    OddCapture{"symlink for the timing", [](const TempDirectory& dir) {
                   WriteWholeFile(dir.File("elsewhere"), "kept");
                   fs::create_symlink(dir.File("elsewhere"), dir.File("cap.timing"));
                   return dir.File("cap").string();
               },
               [](const std::string& path) { return path + ".timing: Not a regular file"; }},
    OddCapture{"device", [](const TempDirectory&) { return std::string("/dev/full"); },
               [](const std::string& path) { return path + ": Not a regular file"; }},
    OddCapture{"directory", [](const TempDirectory& dir) { return dir.Path().string(); },
               [](const std::string& path) { return path + ": Is a directory"; }},
    // Made by the test, then tried as nobody, whom its mode holds back.
    OddCapture{"read-only folder", [](const TempDirectory& dir) {
                   fs::create_directory(dir.File("locked"));
                   const fs::perms readAndEnter = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
                   fs::permissions(dir.File("locked"), readAndEnter);
                   // The others may pass through the outer directory but not list it, so the
                   // refusal comes from the locked folder, which can be read and entered but not
                   // written to.
                   fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::others_exec);
                   return dir.File("locked/cap").string();
               },
               [](const std::string& path) { return path + ": Permission denied"; }},
};

TEST(CaptureFile, FilesAreMadeByTheLogsRulesAndTheTimingFileIsNeverReachedThroughALink)
{
    for (const OddCapture& odd : OddCaptures) {
        SCOPED_TRACE(odd.Kind);
        TempDirectory dir;
        const std::string path = odd.Make(dir);
        // Lives just across the call to Create: Make before it and the checks and the mode changes
        // after it need the test's own rights.
        std::optional<AsNobody> nobody;
        // Compared as a string_view, since == on two const char pointers would compare addresses
        // and not the text.
        if (std::string_view(odd.Kind) == "read-only folder")
            nobody.emplace();
        const CaptureFile::Created created = CaptureFile::Create(path);
        nobody.reset();
        EXPECT_EQ(created.Failure, odd.Failure(path));
        // Neither file stays open after a failure, even where only the timing file was at fault
        // and the data file's name was good.
        EXPECT_FALSE(created.Opened.Data.IsOpen());
        EXPECT_FALSE(created.Opened.Timing.IsOpen());
        // Only the symlink case makes this file. Its contents show that the link was not followed
        // to truncate it or write to it.
        if (fs::exists(dir.File("elsewhere"))) {
            EXPECT_EQ(ReadWholeFile(dir.File("elsewhere")), "kept");
        }
        // Gives the owner full rights again, the outer directory first; without write permission
        // on a folder, its entries cannot be removed.
        fs::permissions(dir.Path(), fs::perms::owner_all);
        if (fs::exists(dir.File("locked")))
            fs::permissions(dir.File("locked"), fs::perms::owner_all);
    }

    // The capture's own name the user chose: a link there is followed, as the log's is.
    CaptureHarness h;
    WriteWholeFile(h.Dir.File("target"), "old contents");
    fs::create_symlink(h.Dir.File("target"), h.Path);
    h.Start();
    h.Tap.Received("through the link", 1);
    h.Capture.Close();
    EXPECT_EQ(PlayedBack(h.Path), "through the link");
    EXPECT_NE(ReadWholeFile(h.Dir.File("target")).find("through the link"), std::string::npos);
    // symlink_status looks at the name itself and not at what a link points to, so this proves the
    // timing file was made beside the link and not beside its target.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(h.Path + ".timing")));
}

TEST(CaptureFile, AFullDiskStopsTheCaptureWithItsReasonAndKeepsWhatWasWritten)
{
    {
        SCOPED_TRACE("a file size limit");
        CaptureHarness h;
        h.Start();
        h.Tap.Received("kept", 1);
        h.Capture.WaitForTheDisk();
        const std::uintmax_t written = fs::file_size(h.Path);
        // Set only once "kept" is on the disk and measured, which leaves room for exactly 100
        // bytes of the next write.
        const ScopedFileSizeLimit fullDisk(written + 100);
        h.Tap.Received(std::string(CaptureFile::DataBufferBytes, 'x'), 2);
        h.Capture.WaitForTheDisk();
        EXPECT_FALSE(h.Capture.Capturing());
        EXPECT_FALSE(h.Tap.Watched());
        // The file's name and the system's reason come with a carriage return between them, unlike
        // the colon in Create's failures.
        EXPECT_EQ(h.Capture.TakeFailure(), h.Path + "\rFile too large");
        EXPECT_EQ(h.Capture.TakeFailure(), "");   // told once
        EXPECT_EQ(fs::file_size(h.Path), written + 100);
        // The data file holds 100 bytes of the broken write, but no timing entry counts them, so
        // the capture still plays back as it was before.
        EXPECT_EQ(PlayedBack(h.Path), "kept");
    }
    // /dev/full stands in for a full disk, for either file.
    for (const bool timingFull : {false, true}) {
        SCOPED_TRACE(timingFull ? "the timing file on a full disk" : "the data file on a full disk");
        CaptureHarness h;
        CaptureFile::Created created = CaptureFile::Create(h.Path);
        SafeFile::OpenFile& full = timingFull ? created.Opened.Timing : created.Opened.Data;
        // Swapped in after Create, which refuses a device by name. Opening /dev/full works and
        // each write to it fails with ENOSPC, so the fault first shows when the buffer is written
        // out.
        full = SafeFile::OpenFile(::open("/dev/full", O_WRONLY | O_CLOEXEC));
        ASSERT_TRUE(full.IsOpen());
        h.Capture.Start(std::move(created.Opened));
        h.Tap.Received("lost", 1);
        // Still capturing, as the bytes are only buffered so far; the failure is taken up in
        // WaitForTheDisk.
        EXPECT_TRUE(h.Capture.Capturing());
        h.Capture.WaitForTheDisk();
        EXPECT_FALSE(h.Capture.Capturing());
        EXPECT_EQ(h.Capture.TakeFailure(), h.Path + (timingFull ? ".timing" : "") + "\rNo space left on device");
        h.Capture.Close();   // nothing more to do
        EXPECT_EQ(h.Capture.TakeFailure(), "");
    }
}

} // namespace
