#pragma once

#include "services/SafeFile.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Writes blocks to open files on a thread of its own, in the order they were
// handed over, so that the window's thread goes on with the line while the
// disk takes them. At most MaxWaitingBytes wait at a time; past that the one
// handing over waits for the disk, so a disk slower than the line holds the
// line back rather than anything growing or being dropped. After a write
// fails nothing more is written.
class BackgroundWriter {
public:
    static constexpr std::size_t MaxWaitingBytes = 1 << 20;

    // Which file failed and the system's error code, or none.
    struct Failure {
        const SafeFile::OpenFile* File = nullptr;
        int Error = 0;
    };

    BackgroundWriter();
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // Takes the bytes for file, which must stay open until Settle has
    // returned; bytes is left empty, holding the room of a block for the
    // same file written before, so that a steady stream allocates nothing:
    // as many blocks go round as were ever waiting at once, which the bound
    // on waiting bytes limits.
    void Write(SafeFile::OpenFile& file, std::string& bytes);

    // Returns once everything handed over has been written, or a write has failed.
    Failure Settle();

    // Whether a write has failed; a look that costs one atomic load.
    bool Failed() const { return HasFailed.load(std::memory_order_acquire); }
    // Whether blocks still wait for the disk.
    bool Busy() const;

private:
    struct Block {
        SafeFile::OpenFile* File;
        std::string Bytes;
    };
    void Run();

    mutable std::mutex Lock;
    std::condition_variable Changed;
    std::deque<Block> Waiting;
    std::vector<Block> Spare;   // written blocks, emptied, for their room
    std::size_t WaitingBytes = 0;
    bool Writing = false;
    bool Ending = false;
    Failure FirstFailure;
    std::atomic<bool> HasFailed{false};
    std::thread Worker;
};
