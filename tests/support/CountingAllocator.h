// Replaces the global allocator with one that counts: every heap allocation of the program, and each
// thread's own. Tests ask "did this call allocate?" of the calling thread (support/HeapAllocations.h);
// benchmarks count the whole program (bench/AllocationCounter.h). Included, through one of those, in exactly
// one source file of a program.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace AllocationCount {
inline std::atomic<std::size_t> allThreads{0};
inline thread_local long thisThread = 0;
inline void Note() noexcept {
    allThreads.fetch_add(1, std::memory_order_relaxed);
    ++thisThread;
}
} // namespace AllocationCount

// GCC sees free() meet a pointer from operator new once these are inlined; here they are one allocator.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    AllocationCount::Note();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Every form of the allocator is replaced, so that each new meets the delete of the same allocator (the
// library's temporary buffers, for one, allocate with the nothrow form).
void* operator new[](std::size_t size) {
    return ::operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    AllocationCount::Note();
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return ::operator new(size, std::nothrow);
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
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
