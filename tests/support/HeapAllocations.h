// Counts the heap allocations of each thread of a test program by replacing the global allocator, for tests
// that show an operation allocates nothing. Only the asking thread's own are counted: workers left busy by
// an earlier test (sprites still being rasterised, say) are not the operation's. Include it in exactly one
// source file of the program (each tests/<area>/ is a program of its own); other files of the program declare
// Testing::HeapAllocations() themselves.
#pragma once
#include <cstdlib>
#include <new>

namespace Testing {
namespace Detail {
inline thread_local long heapAllocations = 0;
}
// Heap allocations made by the calling thread so far.
long HeapAllocations() {
    return Detail::heapAllocations;
}
} // namespace Testing

// GCC sees free() meet a pointer from operator new once these are inlined; here they are one allocator.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    ++Testing::Detail::heapAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Every form of the allocator is replaced, so that each new meets the delete of the same allocator (the
// library's temporary buffers, for one, allocate with the nothrow form).
void* operator new[](std::size_t size) {
    return ::operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++Testing::Detail::heapAllocations;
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
