// Counts every heap allocation of a benchmark program by replacing the global allocator.
// Include it in exactly one source file of the program (each bench/*.cpp is a program of its own).
#pragma once
#include <cstddef>
#include <cstdlib>
#include <new>

namespace BenchAllocations {
inline std::size_t count = 0;
}

// GCC sees free() meet a pointer from operator new once these are inlined; here they are one allocator.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    ++BenchAllocations::count;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return ::operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
