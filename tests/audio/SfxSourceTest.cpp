/*
 * Exercises the fixed set of twenty sound sources through PlayClip. A request moves a source from
 * the idle list to the in-use list; a source whose clip has ended stays in use until a later
 * request collects it, and that collection happens at most once per frame. The tests therefore use
 * RunFrames when the next request should collect, and advance the audio device alone when a clip
 * should end within the same frame.
 */
#include "audio/SfxSource.h"

#include "audio/AudioManager.h"
#include "audio/AudioTestWorld.h"
#include "core/ProjectConstants.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <set>

using namespace Orvane;
using AudioTests::RunFrames;
using AudioTests::Tone;

namespace {

class SfxSourceTest : public AudioTests::AudioWorld {
protected:
    SfxSource& Pool() { return *SfxSource::Instance(); }
    std::size_t InUse() { return Pool().InUse().size(); }
    // The first Pool() is this fixture's accessor, the second the SfxSource's own list of idle
    // sources.
    std::size_t Idle() { return Pool().Pool().size(); }
};

TEST_F(SfxSourceTest, TwentySoundsPlayAtOnceAndTheTwentyFirstIsDroppedSilently) {
    Engine::AudioClipRef shot = Tone(1, "Shot");
    // Stops one short of the limit, at 19, so that the twentieth and twenty-first requests can
    // each be checked alone.
    for (int i = 0; i < ProjectConstants::MaxSimultaneousAudioClips - 1; ++i)
        Pool().PlayClip(shot, 0.5f);
    EXPECT_EQ(InUse(), 19u);
    Pool().PlayClip(shot, 0.5f); // the twentieth still sounds
    ASSERT_EQ(InUse(), 20u);
    Pool().PlayClip(shot, 0.5f); // the twenty-first does not
    for (int i = 0; i < 4; ++i)
        Pool().PlayClip(shot, 0.5f);
    EXPECT_EQ(InUse(), 20u);
    EXPECT_EQ(Idle(), 0u);
    EXPECT_EQ(Engine::AudioDevice::ActiveVoices(), 20);
    // Running out of sources is normal in play and writes nothing to the log, unlike a missing
    // clip.
    EXPECT_EQ(Engine::Log::Count(), 0u);

    Engine::GameObject* hierarchy = Pool().SfxHierarchy();
    ASSERT_NE(hierarchy, nullptr);
    EXPECT_EQ(hierarchy->Name(), "----- SFX Audio Sources-----");
    EXPECT_EQ(hierarchy->transform.childCount(), 20);
    // Catches a source handed out twice: the list would still have 20 entries, but the set fewer.
    std::set<Engine::AudioSourceComponent*> distinct;
    for (const auto& source : Pool().InUse()) {
        distinct.insert(source.Get());
        EXPECT_TRUE(source->Source().IsPlaying());
        EXPECT_FLOAT_EQ(source->Source().Volume(), 0.5f);
        EXPECT_EQ(source->gameObject().Name(), "Shot");
        EXPECT_EQ(source->gameObject().transform.parent(), &hierarchy->transform);
    }
    EXPECT_EQ(distinct.size(), 20u);
}

TEST_F(SfxSourceTest, FinishedSourcesReturnToThePoolAndTheLastReturnedIsReusedFirst) {
    Engine::AudioClipRef blip = Tone(0.1f, "Blip");
    for (int i = 0; i < 20; ++i)
        Pool().PlayClip(blip, 1);
    Engine::AudioSourceComponent* first = Pool().InUse()[0].Get();
    Engine::AudioSourceComponent* last = Pool().InUse()[19].Get();
    // Ten frames last about 0.167 s, which is past the 0.1 s of the clip.
    RunFrames(10); // the clips end as their length passes
    for (const auto& source : Pool().InUse())
        EXPECT_FALSE(source->Source().IsPlaying());
    EXPECT_EQ(InUse(), 20u); // nothing collects until a request comes

    Pool().PlayClip(Tone(1, "Coin"), 0.25f);
    ASSERT_EQ(InUse(), 1u);
    EXPECT_EQ(Idle(), 19u);
    // The walk goes from the last in use to the first, so the first handed out was returned last.
    EXPECT_EQ(Pool().InUse()[0].Get(), first);
    // The walk from index 19 down to 0 puts `last` at the front of the idle list and `first` at
    // its back, and requests take from the back.
    EXPECT_EQ(Pool().Pool()[0].Get(), last);
    EXPECT_EQ(first->gameObject().Name(), "Coin");
    EXPECT_TRUE(first->Source().IsPlaying());
    EXPECT_FLOAT_EQ(first->Source().Volume(), 0.25f);
    EXPECT_EQ(Pool().SfxHierarchy()->transform.childCount(), 20); // reused, not made anew

    // The coin still holds one source, so 19 requests empty the idle list and the one after them
    // is dropped.
    for (int i = 0; i < 19; ++i)
        Pool().PlayClip(blip, 1);
    EXPECT_EQ(InUse(), 20u);
    EXPECT_EQ(Idle(), 0u);
    Pool().PlayClip(blip, 1);
    EXPECT_EQ(InUse(), 20u);
    EXPECT_EQ(Pool().SfxHierarchy()->transform.childCount(), 20);
}

TEST_F(SfxSourceTest, ASourceFinishingAfterThisFramesCollectionWaitsForALaterFrame) {
    // 0.05 s is three frames long, so the clip is still sounding after the single frame below.
    Pool().PlayClip(Tone(0.05f, "Short"), 1);
    RunFrames(1);
    Pool().PlayClip(Tone(1, "Long"), 1); // collects now: the short one is still sounding
    EXPECT_EQ(InUse(), 2u);
    Engine::AudioSourceComponent* shortSource = Pool().InUse()[0].Get();
    // No new frame begins here, so the two requests that follow do not collect again, although the
    // short clip is over.
    Engine::AudioDevice::Update(0.1f); // ends within the same frame
    ASSERT_FALSE(shortSource->Source().IsPlaying());
    Pool().PlayClip(Tone(1, "Long"), 1);
    Pool().PlayClip(Tone(1, "Long"), 1);
    EXPECT_EQ(InUse(), 4u);
    EXPECT_EQ(Idle(), 16u); // the short one is not back yet

    RunFrames(1);
    Pool().PlayClip(Tone(1, "Long"), 1);
    // The collection brings the four in use down to three, and the new request makes it four
    // again. The short clip's source was returned last, so it is the one taken, and it joins the
    // end of the list at index 3.
    EXPECT_EQ(InUse(), 4u);
    EXPECT_EQ(Pool().InUse()[3].Get(), shortSource);
}

TEST_F(SfxSourceTest, AMissingClipIsReportedAndTakesNoSource) {
    // A null clip costs one log line and nothing else: both lists keep their sizes.
    Pool().PlayClip(nullptr, 1);
    ASSERT_EQ(Engine::Log::Count(), 1u);
    EXPECT_EQ(
        Engine::Log::Lines()[0],
        "SfxSource: SfxSource is being asked to play a clip which is empty, please double check that all of "
        "your sound effects have audio clips attached to them.");
    EXPECT_EQ(InUse(), 0u);
    EXPECT_EQ(Idle(), 20u);
}

TEST_F(SfxSourceTest, EverySourceIsMadeWhenThePoolWakesAndPlayingMakesNoMore) {
    ASSERT_TRUE(Pool().IsPoolInitialized());
    Engine::GameObject* hierarchy = Pool().SfxHierarchy();
    ASSERT_NE(hierarchy, nullptr);
    EXPECT_EQ(hierarchy->transform.childCount(), ProjectConstants::MaxSimultaneousAudioClips);
    EXPECT_EQ(Idle(), 20u);
    EXPECT_EQ(InUse(), 0u);
    // The back of the idle list is the next source to be handed out.
    Engine::AudioSourceComponent* firstOut = Pool().Pool().back().Get();
    Pool().PlayClip(Tone(1, "AVeryLongNameForAShippedSoundEffectClip"), 1);
    ASSERT_EQ(InUse(), 1u);
    EXPECT_EQ(Pool().InUse()[0].Get(), firstOut);
    EXPECT_EQ(firstOut->gameObject().Name(), "AVeryLongNameForAShippedSoundEffectClip");
    EXPECT_EQ(hierarchy->transform.childCount(), ProjectConstants::MaxSimultaneousAudioClips);
}

TEST_F(SfxSourceTest, SourcesGoToTheEffectsGroupWhenTheSceneHasAnAudioManager) {
    Testing::BuildScene(R"({"objects": [{"name": "Audio", "components": [{"type": "AudioManager"}]}]})");
    AudioManager* manager = AudioManager::Instance();
    ASSERT_TRUE(manager->SfxMixerGroup());
    Pool().PlayClip(Tone(0.2f, "Hit"), 1);
    ASSERT_EQ(InUse(), 1u);
    Engine::AudioSource source = Pool().InUse()[0]->Source();
    EXPECT_EQ(source.OutputGroup(), manager->SfxMixerGroup());
    manager->SetSfxVolume(-20);
    // At -20 the effects are silent, not merely quieter, so the gain must be exactly 0; at 0 the
    // clip plays at its full gain.
    EXPECT_FLOAT_EQ(source.EffectiveGain(), 0);
    manager->SetSfxVolume(0);
    EXPECT_FLOAT_EQ(source.EffectiveGain(), 1);
}

TEST_F(SfxSourceTest, AQuietRequestStillTakesASource) {
    // Volume 0 is no shortcut: the source plays inaudibly and counts towards the twenty like any
    // other.
    Pool().PlayClip(Tone(0.2f, "Hit"), 0);
    ASSERT_EQ(InUse(), 1u);
    EXPECT_TRUE(Pool().InUse()[0]->Source().IsPlaying());
    EXPECT_FLOAT_EQ(Pool().InUse()[0]->Source().EffectiveGain(), 0);
}

} // namespace
