// Counts the heap allocations of the game thread, to check that a steady stream of sounds makes none.
#include "audio/SfxSource.h"

#include "audio/AudioTestWorld.h"
#include "platform/time/Time.h"

#include "support/HeapAllocations.h"

namespace {

class SfxSourceAllocationTest : public AudioTests::AudioWorld {};

TEST_F(SfxSourceAllocationTest, PlayingSoundsFromTheFirstOnAllocatesNothing) {
    Orvane::SfxSource& pool = *Orvane::SfxSource::Instance();
    Engine::AudioClipRef shot = AudioTests::Tone(0.05f, "EnemyGunshipHeavyShot");
    Engine::AudioClipRef coin = AudioTests::Tone(0.05f, "PickupCoinCollectedByThePlayerShip");
    AudioTests::RunFrames(1);

    long before = Testing::HeapAllocations();
    for (int frame = 0; frame < 60; ++frame) {
        Engine::Time::BeginFrame(1.0f / 60.0f);
        for (int i = 0; i < 25; ++i)
            pool.PlayClip(i % 2 ? coin : shot, 0.5f);
        Engine::AudioDevice::Update(0.1f);
    }
    EXPECT_EQ(Testing::HeapAllocations() - before, 0);
    EXPECT_EQ(pool.InUse().size(), 20u);
}

} // namespace
