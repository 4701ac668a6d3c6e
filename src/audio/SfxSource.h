// The pool every one-shot sound effect plays through: MaxSimultaneousAudioClips sources, all made when the
// pool wakes (as the level loads), routed to the mixer's effects group, and reused once they have finished.
// A source takes the name of the clip it plays.
//
// Finished sources are collected at most once per frame, on the first request of that frame, walking the
// in-use list backwards so removals do not disturb the walk. When every source is busy the request is
// dropped: a burst of sounds past the limit is not worth a new source.
#pragma once
#include "core/Singleton.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSourceComponent.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Orvane {

class SfxSource : public Singleton<SfxSource> {
    ENGINE_COMPONENT(SfxSource)
public:
    static constexpr const char* HierarchyName = "----- SFX Audio Sources-----";

    void Awake() override;

    // Plays the clip once at `volume` (linear, as the source applies it).
    void PlayClip(const Engine::AudioClipRef& audioClip, float volume);

    bool IsPoolInitialized() const { return isInitialized; }
    Engine::GameObject* SfxHierarchy() const { return sfxHierarchy.Get(); }
    // Idle sources, the next one to be reused last.
    std::span<const Engine::Ref<Engine::AudioSourceComponent>> Pool() const { return audioSourcesPool; }
    std::span<const Engine::Ref<Engine::AudioSourceComponent>> InUse() const { return audioSourcesInUse; }

private:
    void CollectFinishedSources();
    // Room kept in each source's name, so that naming it after a clip allocates nothing.
    static constexpr std::size_t NameCapacity = 64;
    Engine::AudioSourceComponent* CreateSource();

    std::vector<Engine::Ref<Engine::AudioSourceComponent>> audioSourcesPool;
    std::vector<Engine::Ref<Engine::AudioSourceComponent>> audioSourcesInUse;
    bool isInitialized = false;
    Engine::Ref<Engine::GameObject> sfxHierarchy;
    std::int64_t lastCheckedFrame = -1;
};

} // namespace Orvane
