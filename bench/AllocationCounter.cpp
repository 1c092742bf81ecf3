/*
 * Replaces the global operator new and delete so that plain and over-aligned requests pass through
 * one counting function, whose running total the benchmarks read.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
std::size_t allocationCount = 0;

void* CountedAlloc(std::size_t size, std::size_t alignment) {
    ++allocationCount;
    // aligned_alloc takes a multiple of the alignment, so 100 bytes at 64 become 128; malloc gets
    // at least 1 byte because new must not return null for size 0.
    void* p = alignment > alignof(std::max_align_t)
                  ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                  : std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace

std::size_t Bench::AllocationCount() { return allocationCount; }

void* operator new(std::size_t size) { return CountedAlloc(size, 0); }
void* operator new(std::size_t size, std::align_val_t a) { return CountedAlloc(size, static_cast<std::size_t>(a)); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
