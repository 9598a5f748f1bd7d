#include "capture/BackgroundWriter.h"

#include <cerrno>
#include <utility>

namespace {

// Enough for the blocks that come and go while the disk keeps up.
constexpr std::size_t MaxSpareBlocks = 4;

} // namespace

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
    Changed.wait(guard, [&] { return WaitingBytes < MaxWaitingBytes || FirstFailure.File != nullptr; });
    if (FirstFailure.File != nullptr) {
        bytes.clear();
        return;
    }
    WaitingBytes += bytes.size();
    Waiting.push_back({&file, std::exchange(bytes, {})});
    if (!Spare.empty()) {
        bytes = std::move(Spare.back());
        Spare.pop_back();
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
        if (Waiting.empty())
            return;
        Block block = std::move(Waiting.front());
        Waiting.pop_front();
        Writing = true;
        guard.unlock();
        errno = 0;
        const bool written = block.File->WriteAll(block.Bytes);
        const int error = errno != 0 ? errno : EIO;
        guard.lock();
        Writing = false;
        WaitingBytes -= block.Bytes.size();
        if (Spare.size() < MaxSpareBlocks) {
            block.Bytes.clear();
            Spare.push_back(std::move(block.Bytes));
        }
        if (!written && FirstFailure.File == nullptr) {
            FirstFailure = {block.File, error};
            Waiting.clear();
            WaitingBytes = 0;
            HasFailed.store(true, std::memory_order_release);
        }
        Changed.notify_all();
    }
}
