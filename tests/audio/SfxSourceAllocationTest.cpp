// Counts heap allocations made by this test program, to check that a steady stream of sounds makes none.
#include "audio/SfxSource.h"

#include "audio/AudioTestWorld.h"
#include "platform/time/Time.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> allocations{0};
}

// GCC sees free() meet a pointer from operator new once these are inlined; here they are one allocator.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Every form of the allocator is replaced, so that each new meets the delete of the same allocator (the
// library's temporary buffers, for one, allocate with the nothrow form).
void* operator new[](std::size_t size) {
    return ::operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++allocations;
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

namespace {

class SfxSourceAllocationTest : public AudioTests::AudioWorld {};

TEST_F(SfxSourceAllocationTest, OnceTwentySourcesExistPlayingSoundsAllocatesNothing) {
    Orvane::SfxSource& pool = *Orvane::SfxSource::Instance();
    Engine::AudioClipRef shot = AudioTests::Tone(0.05f, "EnemyGunshipHeavyShot");
    for (int i = 0; i < 20; ++i)
        pool.PlayClip(shot, 1);
    AudioTests::RunFrames(10);

    long before = allocations.load();
    for (int frame = 0; frame < 60; ++frame) {
        Engine::Time::BeginFrame(1.0f / 60.0f);
        for (int i = 0; i < 25; ++i)
            pool.PlayClip(shot, 0.5f);
        Engine::AudioDevice::Update(0.1f);
    }
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_EQ(pool.InUse().size(), 20u);
}

} // namespace
