/*
 * Records both directions of a line into a data file and a timing file by way of two memory
 * buffers. Start fills in the headers and attaches to the tap, Record adds bytes to the current
 * entry, and HandOver ends that entry and passes both buffers to the writer. An open data file is
 * what counts as capturing, so Stop, which closes both files, ends a capture whether Close or a
 * failed write brought it about.
 */
#include "capture/CaptureFile.h"

#include "screen/ScreenGeometry.h"
#include "services/OneLineText.h"

#include <chrono>
#include <system_error>
#include <utility>

namespace {

std::string Now() { return ScriptTiming::LocalTimeText(std::chrono::system_clock::now()); }

} // namespace

CaptureFile::Created CaptureFile::Create(const std::string& path)
{
    Created created;
    SafeFile::Opened data = SafeFile::CreateRegularForWriting(path);
    if (!data.Failure.empty()) {
        created.Failure = path + ": " + data.Failure;
        return created;
    }
    const std::string timingPath = TimingPath(path);
    SafeFile::Opened timing = SafeFile::CreateUnchosenForWriting(timingPath);
    if (!timing.Failure.empty()) {
        created.Failure = timingPath + ": " + timing.Failure;
        return created;
    }
    created.Opened = {std::move(data.File), std::move(timing.File), path};
    return created;
}

void CaptureFile::Start(Files files)
{
    // Ends an earlier capture while its files and buffers are still its own, before Into is
    // replaced.
    Close();
    Into = std::move(files);
    Writer = std::make_unique<BackgroundWriter>();
    Failure.clear();
    StartTick = LastTick = Platform.GetTickCount();
    Entry = {};
    // What script writes first; scriptreplay skips the data file's first line.
    const std::string started = Now();
    const std::string size = "COLUMNS=\"" + std::to_string(ScreenColumns) + "\" LINES=\"" + std::to_string(ScreenRows) + "\"";
    DataBuffer = "Script started on " + started + " [" + size + "]\n";
    const std::string path = OneLineText(Into.Path);
    ScriptTiming::AppendNote(TimingBuffer, "START_TIME", started);
    ScriptTiming::AppendNote(TimingBuffer, "COLUMNS", std::to_string(ScreenColumns));
    ScriptTiming::AppendNote(TimingBuffer, "LINES", std::to_string(ScreenRows));
    ScriptTiming::AppendNote(TimingBuffer, "TIMING_LOG", OneLineText(TimingPath(Into.Path)));
    ScriptTiming::AppendNote(TimingBuffer, "OUTPUT_LOG", path);
    ScriptTiming::AppendNote(TimingBuffer, "INPUT_LOG", path);
    // Attached last, so that no bytes from the line can come before the headers in the buffers.
    Tap.Attach(*this);
}

void CaptureFile::Record(ScriptTiming::EntryKind kind, std::string_view bytes, std::uint32_t tick)
{
    if (!Capturing() || bytes.empty())
        return;
    if (Writer->Failed()) {
        NoticeFailure();
        return;
    }
    // Ten bytes received at tick 1000 and five more at the same tick make one entry of 15; bytes
    // at tick 1020 start another, 20 ms later. A change of direction within a tick starts one with
    // a delay of 0.
    if (Entry.Bytes == 0 || Entry.Kind != kind || tick != LastTick) {
        EndEntry();
        Entry.Kind = kind;
        EntryDelayMs = ElapsedMs(tick, LastTick);
        LastTick = tick;
    }
    Entry.Bytes += bytes.size();
    DataBuffer += bytes;
    if (DataBuffer.size() >= DataBufferBytes || TimingBuffer.size() >= TimingBufferBytes)
        HandOver();
}

void CaptureFile::EndEntry()
{
    if (Entry.Bytes == 0)
        return;
    ScriptTiming::AppendEntry(TimingBuffer, Entry.Kind, EntryDelayMs, Entry.Bytes);
    Entry.Bytes = 0;
}

void CaptureFile::HandOver()
{
    // The open entry has no timing text yet. Ending it here lets the timing name all the data
    // handed over with it; later bytes of the same tick start a new entry with no delay.
    EndEntry();
    // The data first: the timing on the disk never names bytes that are not.
    Writer->Write(Into.Data, DataBuffer);
    Writer->Write(Into.Timing, TimingBuffer);
    // Write may give back a string without room, so the room is made here rather than bit by bit
    // as bytes arrive.
    DataBuffer.reserve(DataBufferBytes);
}

void CaptureFile::WriteOut()
{
    if (!Capturing())
        return;
    NoticeFailure();
    // Asked again because NoticeFailure may have stopped the capture and let go of the writer.
    if (Capturing())
        HandOver();
}

void CaptureFile::WaitForTheDisk()
{
    WriteOut();
    if (Capturing()) {
        Writer->Settle();
        NoticeFailure();
    }
}

void CaptureFile::NoticeFailure()
{
    if (!Writer || !Writer->Failed())
        return;
    // Returns at once, since a failure is already known. The copy is needed because Stop destroys
    // the writer.
    const BackgroundWriter::Failure failed = Writer->Settle();
    const std::string path = failed.File == &Into.Timing ? TimingPath(Into.Path) : Into.Path;
    // A full disk: what reached the files stays, and nothing more is tried.
    Failure = path + "\r" + std::generic_category().message(failed.Error);
    Stop();
}

void CaptureFile::Close()
{
    if (!Capturing())
        return;
    // Ended before the note is added, so that the last entry stands ahead of DURATION in the
    // timing file.
    EndEntry();
    ScriptTiming::AppendNote(TimingBuffer, "DURATION", ScriptTiming::SecondsText(ElapsedMs(Platform.GetTickCount(), StartTick)));
    DataBuffer += "\nScript done on " + Now() + "\n";
    WaitForTheDisk();
    Failure.clear();   // as for the log, a close that could not write says nothing
    Stop();
}

void CaptureFile::Stop()
{
    // The writer ends with what it was handed, before the files close.
    Writer.reset();
    Tap.Detach(*this);
    Into.Data.Close();
    Into.Timing.Close();
    DataBuffer.clear();
    TimingBuffer.clear();
    Entry = {};
}

std::string CaptureFile::TakeFailure()
{
    // Looks for a failure first, so one is found even when the line has gone quiet and Record is
    // not called.
    NoticeFailure();
    return std::exchange(Failure, {});
}
