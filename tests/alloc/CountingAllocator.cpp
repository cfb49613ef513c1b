/*
 * Replaces the program's global operator new and delete with versions over malloc and free that
 * can tally allocations. The replaced forms of new go through Allocate, which adds to its thread's
 * tally only while a TAllocationCount is alive there. The tally is never reset: a count subtracts
 * the value it saw at construction.
 */
#include "tests/alloc/CountingAllocator.h"

#include <cstdlib>
#include <new>

namespace {
thread_local std::size_t allocations = 0;
// A depth rather than a flag, so when an inner count ends the outer one goes on counting.
thread_local int counting = 0;

void* Allocate(std::size_t size, std::size_t alignment) {
    if (counting > 0) ++allocations;
    // malloc(0) may return null, which would be thrown as bad_alloc below; operator new owes a
    // real pointer even for zero bytes.
    if (size == 0) size = 1;
    void* p = nullptr;
    // Only stricter alignments need aligned_alloc: 100 bytes at 64 become (100 + 63) / 64 * 64 =
    // 128.
    if (alignment <= alignof(std::max_align_t)) {
        p = std::malloc(size);
    } else {
        // aligned_alloc wants a size that is a multiple of the alignment.
        p = std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    }
    if (p == nullptr) throw std::bad_alloc();
    return p;
}
}  // namespace

TAllocationCount::TAllocationCount() : start_(allocations) { ++counting; }
TAllocationCount::~TAllocationCount() { --counting; }
std::size_t TAllocationCount::Count() const { return allocations - start_; }

void* operator new(std::size_t size) { return Allocate(size, alignof(std::max_align_t)); }
void* operator new[](std::size_t size) { return Allocate(size, alignof(std::max_align_t)); }
void* operator new(std::size_t size, std::align_val_t a) { return Allocate(size, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return Allocate(size, static_cast<std::size_t>(a)); }
// Must report failure as null: an exception leaving a noexcept function ends the program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size, alignof(std::max_align_t));
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size, alignof(std::max_align_t));
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
