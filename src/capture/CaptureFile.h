#pragma once

#include "capture/BackgroundWriter.h"
#include "capture/ScriptTiming.h"
#include "serial/LineTap.h"
#include "services/PlatformServices.h"
#include "services/SafeFile.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// A capture of the line: every byte received and sent, unchanged, with its
// time, as util-linux script records a session with --log-io FILE
// --log-timing FILE.timing: the bytes of both directions in FILE after a
// first line, what each entry holds and when in FILE.timing, so that
// `scriptreplay --log-io FILE --log-timing FILE.timing` plays it back.
//
// Bytes collect in buffers, which go to the files when one fills and at
// every WriteOut: written by a BackgroundWriter, so that a line at full speed
// does not wait for the disk, and always the data before the timing that
// names it, so that the files as they are on the disk at any moment play
// back. A write that fails ends the capture: both files are closed with what
// reached them, and TakeFailure says why.
class CaptureFile final : public LineObserver {
public:
    // The two files of a capture, open for writing.
    struct Files {
        SafeFile::OpenFile Data;
        SafeFile::OpenFile Timing;
        std::string Path;
    };
    struct Created {
        Files Opened;
        std::string Failure;   // "PATH: REASON" naming the file that could not be made
    };

    // What a buffer holds before it goes to its file.
    static constexpr std::size_t DataBufferBytes = 256 * 1024;
    static constexpr std::size_t TimingBufferBytes = 4096;

    static std::string TimingPath(const std::string& path) { return path + ".timing"; }

    // Creates the data file by the log's rule (emptied only once it is known
    // to be a regular file; a symlink the user chose is followed), then the
    // timing file beside it, which nobody chose: a symlink there is never
    // followed.
    static Created Create(const std::string& path);

    CaptureFile(LineTap& tap, PlatformServices& platform) : Tap(tap), Platform(platform) {}
    CaptureFile(const CaptureFile&) = delete;
    CaptureFile& operator=(const CaptureFile&) = delete;
    ~CaptureFile() override { Close(); }

    // Starts capturing into the files (a capture under way is closed first):
    // the first line and the header notes, then everything the line carries.
    void Start(Files files);
    bool Capturing() const { return Into.Data.IsOpen(); }

    void Received(std::string_view bytes, std::uint32_t tick) override { Record(ScriptTiming::EntryKind::Received, bytes, tick); }
    void Sent(std::string_view bytes, std::uint32_t tick) override { Record(ScriptTiming::EntryKind::Sent, bytes, tick); }

    // Whether bytes wait in the buffers or for the disk.
    bool Pending() const
    {
        return Entry.Bytes != 0 || !DataBuffer.empty() || !TimingBuffer.empty() || (Writer && Writer->Busy());
    }
    // Hands what the buffers hold to the files.
    void WriteOut();
    // The same, and returns once it is on the disk.
    void WaitForTheDisk();
    // Writes out, ends both files as script does (the session's length, the
    // last line) and closes them; failures are ignored.
    void Close();

    // Why the capture stopped by itself, once: "PATH\rREASON"; empty when it did not.
    std::string TakeFailure();

private:
    void Record(ScriptTiming::EntryKind kind, std::string_view bytes, std::uint32_t tick);
    void EndEntry();
    void HandOver();
    // A write the writer could not do ends the capture, and says why.
    void NoticeFailure();
    void Stop();

    LineTap& Tap;
    PlatformServices& Platform;
    Files Into;
    std::unique_ptr<BackgroundWriter> Writer;
    std::string DataBuffer;
    std::string TimingBuffer;
    // Bytes of one direction in one tick make one entry.
    ScriptTiming::Entry Entry;
    std::uint64_t EntryDelayMs = 0;
    std::uint32_t StartTick = 0;
    std::uint32_t LastTick = 0;
    std::string Failure;
};
