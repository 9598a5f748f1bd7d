#include "support/AllocationCount.h"

#include <atomic>
#include <cerrno>

namespace {

std::atomic<bool> Counting{false};
std::atomic<std::size_t> Count{0};

} // namespace

namespace AllocationCount {

Scope::Scope()
{
    Count = 0;
    Counting = true;
}

Scope::~Scope() { Counting = false; }

std::size_t Scope::Allocations() const { return Count; }

} // namespace AllocationCount

#if QUILL_COUNTS_ALLOCATIONS

// The program's malloc, calloc, realloc and aligned allocations (operator
// new, aligned or not, and Qt's containers come here too) count and then
// call glibc's own; every other allocation function stays glibc's, which
// shares the one heap, so any free fits.
namespace {

void Counted()
{
    if (Counting.load(std::memory_order_relaxed))
        Count.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

extern "C" {
void* __libc_malloc(std::size_t size) noexcept;
void* __libc_calloc(std::size_t count, std::size_t size) noexcept;
void* __libc_realloc(void* block, std::size_t size) noexcept;
void* __libc_memalign(std::size_t alignment, std::size_t size) noexcept;

void* malloc(std::size_t size) noexcept
{
    Counted();
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) noexcept
{
    Counted();
    return __libc_calloc(count, size);
}

void* realloc(void* block, std::size_t size) noexcept
{
    Counted();
    return __libc_realloc(block, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept
{
    Counted();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** block, std::size_t alignment, std::size_t size) noexcept
{
    Counted();
    // glibc's own checks: a power of two and a multiple of a pointer's size.
    if (alignment == 0 || (alignment & (alignment - 1)) != 0 || alignment % sizeof(void*) != 0)
        return EINVAL;
    void* got = __libc_memalign(alignment, size);
    if (got == nullptr)
        return ENOMEM;
    *block = got;
    return 0;
}
}

#endif
