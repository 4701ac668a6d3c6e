/*
 * Answers questions about a mixer group by looking its handle up afresh in AudioWorld, so a stale
 * handle gives an empty result.
 */
#include "platform/audio/AudioMixerGroup.h"

#include "platform/audio/AudioWorld.h"

namespace Engine {

bool AudioMixerGroup::IsValid() const {
    return AudioWorld::Get().Find(*this) != nullptr;
}

std::string_view AudioMixerGroup::Name() const {
    const auto* g = AudioWorld::Get().Find(*this);
    return g ? std::string_view(g->name) : std::string_view();
}

AudioMixer* AudioMixerGroup::Mixer() const {
    const auto* g = AudioWorld::Get().Find(*this);
    return g ? g->mixer : nullptr;
}

AudioMixerGroup AudioMixerGroup::Parent() const {
    AudioWorld& w = AudioWorld::Get();
    const auto* g = w.Find(*this);
    if (!g || g->parent <= 0) return {};
    const auto parent = static_cast<std::uint32_t>(g->parent);
    // Pairs the parent's index with its current generation, so the new handle passes Find.
    return AudioMixerGroup(parent, w.GroupAt(parent).generation);
}

float AudioMixerGroup::Volume() const {
    const auto* g = AudioWorld::Get().Find(*this);
    return g ? g->volume : 0.0f;
}

float AudioMixerGroup::Gain() const {
    const auto* g = AudioWorld::Get().Find(*this);
    // An empty handle reads 0 here, though VoiceGain counts a missing group as 1.
    return g ? g->gain : 0.0f;
}

} // namespace Engine
