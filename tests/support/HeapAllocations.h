// Counts the heap allocations of each thread of a test program, for tests that show an operation allocates
// nothing. Only the asking thread's own are counted: workers left busy by an earlier test (sprites still being
// rasterised, say) are not the operation's. Include it in exactly one source file of the program (each
// tests/<area>/ is a program of its own); other files of the program declare Testing::HeapAllocations()
// themselves.
#pragma once
#include "support/CountingAllocator.h"

namespace Testing {
// Heap allocations made by the calling thread so far.
long HeapAllocations() {
    return AllocationCount::thisThread;
}
} // namespace Testing
