/*
 * Passes blocks of bytes to one worker thread through a queue, with a single mutex and condition
 * variable for both sides. Write queues a block, Run writes it with the mutex released and puts
 * its emptied string into Spare, and Settle waits until nothing is queued or being written. The
 * first failure is kept and ends the writing for good.
 */
#include "capture/BackgroundWriter.h"

#include <cerrno>
#include <utility>

BackgroundWriter::BackgroundWriter() : Worker([this] { Run(); }) {}

BackgroundWriter::~BackgroundWriter()
{
    {
        const std::lock_guard<std::mutex> guard(Lock);
        Ending = true;
    }
    Changed.notify_all();
    Worker.join();
}

void BackgroundWriter::Write(SafeFile::OpenFile& file, std::string& bytes)
{
    if (bytes.empty())
        return;
    std::unique_lock<std::mutex> guard(Lock);
    // The bound is tested before the block is added, so one block may overshoot it: with 1,048,575
    // bytes waiting, a block of 300,000 still goes in.
    Changed.wait(guard, [&] { return WaitingBytes < MaxWaitingBytes || FirstFailure.File != nullptr; });
    if (FirstFailure.File != nullptr) {
        bytes.clear();
        return;
    }
    WaitingBytes += bytes.size();
    Waiting.push_back({&file, std::exchange(bytes, {})});
    for (auto spare = Spare.begin(); spare != Spare.end(); ++spare) {
        if (spare->File == &file) {
            bytes = std::move(spare->Bytes);
            Spare.erase(spare);
            break;
        }
    }
    guard.unlock();
    Changed.notify_all();
}

BackgroundWriter::Failure BackgroundWriter::Settle()
{
    std::unique_lock<std::mutex> guard(Lock);
    Changed.wait(guard, [&] { return (Waiting.empty() && !Writing) || FirstFailure.File != nullptr; });
    return FirstFailure;
}

bool BackgroundWriter::Busy() const
{
    const std::lock_guard<std::mutex> guard(Lock);
    return !Waiting.empty() || Writing;
}

void BackgroundWriter::Run()
{
    std::unique_lock<std::mutex> guard(Lock);
    for (;;) {
        Changed.wait(guard, [&] { return !Waiting.empty() || Ending; });
        // Ending alone does not stop the loop: blocks still queued at destruction are written
        // first.
        if (Waiting.empty())
            return;
        Block block = std::move(Waiting.front());
        Waiting.pop_front();
        Writing = true;
        guard.unlock();
        // Cleared so that an older error is not reported for this write; a failure that sets no
        // code becomes EIO.
        errno = 0;
        const bool written = block.File->WriteAll(block.Bytes);
        const int error = errno != 0 ? errno : EIO;
        guard.lock();
        Writing = false;
        // Subtracted only now, so a block being written still counts towards the bound.
        WaitingBytes -= block.Bytes.size();
        if (!written && FirstFailure.File == nullptr) {
            FirstFailure = {block.File, error};
            Waiting.clear();
            WaitingBytes = 0;
            HasFailed.store(true, std::memory_order_release);
        }
        block.Bytes.clear();
        Spare.push_back(std::move(block));
        Changed.notify_all();
    }
}
