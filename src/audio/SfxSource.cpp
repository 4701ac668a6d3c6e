/*
 * Plays one-shot clips through a limited set of reusable audio sources. PlayClip takes back
 * finished sources, picks an idle one or creates one while under the limit, then starts it. A
 * source sits in one of two lists: PlayClip puts it in the in-use list, and CollectFinishedSources
 * returns it to the idle list.
 */
#include "audio/SfxSource.h"

#include "audio/AudioManager.h"
#include "core/ProjectConstants.h"
#include "platform/base/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(SfxSource);

namespace {
constexpr std::size_t maxSources = static_cast<std::size_t>(ProjectConstants::MaxSimultaneousAudioClips);
}

void SfxSource::Awake() {
    Singleton::Awake();
    // A source is created only when the idle list is empty and fewer than maxSources are in use,
    // so neither list outgrows this reserve.
    audioSourcesPool.reserve(maxSources);
    audioSourcesInUse.reserve(maxSources);
}

void SfxSource::PlayClip(const Engine::AudioClipRef& audioClip, float volume) {
    if (!audioClip) {
        Engine::Log::Write("SfxSource: SfxSource is being asked to play a clip which is empty, please double "
                           "check that all of your sound effects have audio clips attached to them.");
        return;
    }
    if (!isInitialized) {
        sfxHierarchy = Engine::GameObject::Create(HierarchyName);
        isInitialized = true;
    }
    // This must come before the idle list is read, so that a source which has just finished can
    // serve this request.
    CollectFinishedSources();

    Engine::AudioSourceComponent* source = nullptr;
    // Idle references whose component has gone come back null and are dropped here until a live
    // one turns up.
    while (!source && !audioSourcesPool.empty()) {
        source = audioSourcesPool.back().Get();
        audioSourcesPool.pop_back();
    }
    if (source) {
        Engine::GameObject& object = source->gameObject();
        if (object.Name() != audioClip->Name()) object.SetName(audioClip->Name());
    } else {
        // The idle list is empty by now, so the in-use count alone decides whether another source
        // may be made.
        if (audioSourcesInUse.size() >= maxSources) return;
        source = CreateSource(audioClip);
    }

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

Engine::AudioSourceComponent* SfxSource::CreateSource(const Engine::AudioClipRef& audioClip) {
    Engine::GameObject* object = Engine::GameObject::Create(audioClip->Name(), sfxHierarchy.Get());
    auto* source = object->AddComponent<Engine::AudioSourceComponent>();
    // Routing happens once, at creation; a source made before the audio manager exists keeps its
    // default output.
    if (AudioManager::IsInitialized())
        source->Source().SetOutputGroup(AudioManager::Instance()->SfxMixerGroup());
    return source;
}

} // namespace Orvane
