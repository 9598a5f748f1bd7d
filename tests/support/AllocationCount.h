#pragma once

#include <cstddef>

// Counts the heap allocations of this program, Qt's included, while a scope
// lives. It stands in for the C library's malloc, so it exists only where
// that can be done (glibc) and the sanitizers do not already.
#if defined(__SANITIZE_ADDRESS__) || !defined(__GLIBC__)
#define QUILL_COUNTS_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILL_COUNTS_ALLOCATIONS 0
#endif
#endif
#ifndef QUILL_COUNTS_ALLOCATIONS
#define QUILL_COUNTS_ALLOCATIONS 1
#endif

namespace AllocationCount {

constexpr bool Available = QUILL_COUNTS_ALLOCATIONS;

class Scope {
public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    std::size_t Allocations() const;
};

} // namespace AllocationCount
