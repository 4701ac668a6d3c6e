// Heap allocations made by this test program so far (HeapAllocations.cpp replaces the global allocator),
// for tests that show a pool operation allocates nothing.
#pragma once

namespace Testing {
long HeapAllocations();
}
