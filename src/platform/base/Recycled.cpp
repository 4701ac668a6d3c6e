#include "platform/base/Recycled.h"

#include <array>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define ORVANE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVANE_ASAN 1
#endif
#endif
#ifdef ORVANE_ASAN
// A waiting block is poisoned past its link, so that a use after release is reported; the link stays
// readable, as the leak checker follows only pointers in unpoisoned memory.
#include <sanitizer/asan_interface.h>
#define POISON(p, n)                                                                                         \
    ASAN_POISON_MEMORY_REGION(reinterpret_cast<char*>(p) + sizeof(void*), (n) - sizeof(void*))
#define UNPOISON(p, n)                                                                                       \
    ASAN_UNPOISON_MEMORY_REGION(reinterpret_cast<char*>(p) + sizeof(void*), (n) - sizeof(void*))
#else
#define POISON(p, n) ((void)(p), (void)(n))
#define UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace Engine::Recycled {
namespace {

// 16-byte classes up to 1 KiB; bigger blocks always go to the heap.
constexpr std::size_t ClassSize = 16;
constexpr std::size_t Classes = 64;
// What a list keeps at most: enough for a scene's worth of one kind coming back, bounded in bytes.
constexpr std::size_t KeptBytesPerClass = 64 * 1024;
constexpr std::size_t MinKeptPerClass = 64;

// A waiting block holds the next one of its list (intrusive, so giving a block back never allocates).
struct FreeBlock {
    FreeBlock* next;
};
struct Lists {
    std::mutex lock;
    std::array<FreeBlock*, Classes> head{};
    std::array<std::size_t, Classes> count{};
};
Lists& lists() {
    static Lists* l = new Lists; // never destroyed: objects may be freed during static destruction
    return *l;
}
// An empty size takes the first class.
constexpr std::size_t ClassOf(std::size_t size) {
    return size == 0 ? 1 : (size + ClassSize - 1) / ClassSize;
}
constexpr std::size_t Kept(std::size_t cls) {
    const std::size_t n = KeptBytesPerClass / (cls * ClassSize);
    return n > MinKeptPerClass ? n : MinKeptPerClass;
}

} // namespace

void* Allocate(std::size_t size) {
    const std::size_t cls = ClassOf(size);
    if (cls >= Classes) return ::operator new(size);
    Lists& l = lists();
    {
        std::lock_guard<std::mutex> hold(l.lock);
        if (FreeBlock* b = l.head[cls]) {
            UNPOISON(b, cls * ClassSize);
            l.head[cls] = b->next;
            --l.count[cls];
            return b;
        }
    }
    return ::operator new(cls* ClassSize);
}

void Release(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t cls = ClassOf(size);
    if (cls >= Classes) {
        ::operator delete(block);
        return;
    }
    Lists& l = lists();
    {
        std::lock_guard<std::mutex> hold(l.lock);
        if (l.count[cls] < Kept(cls)) {
            auto* b = static_cast<FreeBlock*>(block);
            b->next = l.head[cls];
            l.head[cls] = b;
            ++l.count[cls];
            POISON(b, cls * ClassSize);
            return;
        }
    }
    ::operator delete(block);
}

std::size_t Waiting(std::size_t size) {
    const std::size_t cls = ClassOf(size);
    if (cls >= Classes) return 0;
    Lists& l = lists();
    std::lock_guard<std::mutex> hold(l.lock);
    return l.count[cls];
}

} // namespace Engine::Recycled
