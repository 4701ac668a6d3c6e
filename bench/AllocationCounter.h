// Counts every heap allocation of a benchmark program, on every thread, by replacing the global allocator.
// Include it in exactly one source file of the program (each bench/*.cpp is a program of its own).
#pragma once
#include "support/CountingAllocator.h"

namespace BenchAllocations {
// Read as a number: `BenchAllocations::count - before`.
inline std::atomic<std::size_t>& count = AllocationCount::allThreads;
} // namespace BenchAllocations
