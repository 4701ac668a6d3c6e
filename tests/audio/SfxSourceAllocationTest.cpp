// Counts heap allocations made by this test program, to check that a steady stream of sounds makes none.
#include "audio/SfxSource.h"

#include "audio/AudioTestWorld.h"
#include "platform/time/Time.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Atomic because operator new can be called from any thread.
std::atomic<long> allocations{0};
}

// Replaces the global operator for the whole program. A size of 0 asks for one byte, since
// malloc(0) may return null, which would look like a failure.
void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

class SfxSourceAllocationTest : public AudioTests::AudioWorld {};

TEST_F(SfxSourceAllocationTest, OnceTwentySourcesExistPlayingSoundsAllocatesNothing) {
    Orvane::SfxSource& pool = *Orvane::SfxSource::Instance();
    Engine::AudioClipRef shot = AudioTests::Tone(0.05f, "EnemyGunshipHeavyShot");
    // Warming up: twenty requests create all the sources, and ten frames outlast the 0.05 second
    // clip.
    for (int i = 0; i < 20; ++i)
        pool.PlayClip(shot, 1);
    AudioTests::RunFrames(10);

    long before = allocations.load();
    for (int frame = 0; frame < 60; ++frame) {
        // Starts a new frame so that the pool collects again, without running a whole frame whose
        // own allocations would count.
        Engine::Time::BeginFrame(1.0f / 60.0f);
        // Twenty requests find a source and five are dropped, so both paths are measured.
        for (int i = 0; i < 25; ++i)
            pool.PlayClip(shot, 0.5f);
        Engine::AudioDevice::Update(0.1f);
    }
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_EQ(pool.InUse().size(), 20u);
}

} // namespace
