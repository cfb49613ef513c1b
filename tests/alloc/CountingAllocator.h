// Counts the heap allocations made through the global operator new while a TAllocationCount is
// alive on this thread. The replacement operators live in CountingAllocator.cpp, which replaces
// them for the whole test program.
#pragma once

#include <cstddef>

class TAllocationCount {
public:
    TAllocationCount();
    ~TAllocationCount();
    TAllocationCount(const TAllocationCount&) = delete;
    TAllocationCount& operator=(const TAllocationCount&) = delete;

    // Allocations since construction.
    std::size_t Count() const;

private:
    std::size_t start_;
};
