#include "audio/SfxSource.h"

#include "audio/AudioManager.h"
#include "core/ProjectConstants.h"
#include "platform/base/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <string>

namespace Orvane {

ENGINE_REGISTER_COMPONENT(SfxSource);

namespace {
constexpr std::size_t maxSources = static_cast<std::size_t>(ProjectConstants::MaxSimultaneousAudioClips);
}

void SfxSource::Awake() {
    Singleton::Awake();
    audioSourcesPool.reserve(maxSources);
    audioSourcesInUse.reserve(maxSources);
    // Every source is made here, as the level loads, so that no sound made in play builds one. The pool
    // hands out its back first: the first made goes out first.
    sfxHierarchy = Engine::GameObject::Create(HierarchyName);
    isInitialized = true;
    for (std::size_t i = 0; i < maxSources; ++i)
        audioSourcesPool.emplace_back(CreateSource());
    std::reverse(audioSourcesPool.begin(), audioSourcesPool.end());
}

void SfxSource::PlayClip(const Engine::AudioClipRef& audioClip, float volume) {
    if (!audioClip) {
        Engine::Log::Write("SfxSource: SfxSource is being asked to play a clip which is empty, please double "
                           "check that all of your sound effects have audio clips attached to them.");
        return;
    }
    CollectFinishedSources();

    Engine::AudioSourceComponent* source = nullptr;
    while (!source && !audioSourcesPool.empty()) {
        source = audioSourcesPool.back().Get();
        audioSourcesPool.pop_back();
    }
    // Every source is busy: the request is dropped.
    if (!source) return;
    Engine::GameObject& object = source->gameObject();
    // Named after what it plays; the name's room was reserved when the source was made.
    if (object.Name() != audioClip->Name()) object.AssignName(audioClip->Name());

    audioSourcesInUse.emplace_back(source);
    Engine::AudioSource& s = source->Source();
    s.SetClip(audioClip);
    s.SetVolume(volume);
    s.Play();
}

void SfxSource::CollectFinishedSources() {
    auto frame = static_cast<std::int64_t>(Engine::Time::frameCount());
    if (lastCheckedFrame == frame) return;
    lastCheckedFrame = frame;
    for (std::size_t i = audioSourcesInUse.size(); i-- > 0;) {
        Engine::AudioSourceComponent* source = audioSourcesInUse[i].Get();
        if (source && source->Source().IsPlaying()) continue;
        // A source whose object went away is simply forgotten.
        if (source) audioSourcesPool.push_back(audioSourcesInUse[i]);
        audioSourcesInUse.erase(audioSourcesInUse.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

Engine::AudioSourceComponent* SfxSource::CreateSource() {
    std::string name;
    name.reserve(NameCapacity);
    name = "SFX Source";
    Engine::GameObject* object = Engine::GameObject::Create(std::move(name), sfxHierarchy.Get());
    auto* source = object->AddComponent<Engine::AudioSourceComponent>();
    if (AudioManager::IsInitialized())
        source->Source().SetOutputGroup(AudioManager::Instance()->SfxMixerGroup());
    return source;
}

} // namespace Orvane
