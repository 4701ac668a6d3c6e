/*
 * Forwards handle calls to the state that AudioWorld keeps for each source and voice. Each
 * operation first looks the handle up, and a stale one falls through to a neutral result. Playing
 * starts a voice carrying its own copy of the clip reference and loop flag, so later changes to
 * those wait for the next Play, whereas volume and group changes are pushed to active voices at
 * once. Stopping and pausing scan the voice table for everything the source owns, one-shots
 * included.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioWorld.h"
#include "platform/base/Log.h"

#include <cmath>

namespace Engine {

namespace {
AudioWorld& World() {
    return AudioWorld::Get();
}
} // namespace

AudioSource AudioSource::Create() {
    return World().CreateSource();
}
void AudioSource::Destroy() {
    World().DestroySource(*this);
}
bool AudioSource::IsValid() const {
    return World().Find(*this) != nullptr;
}

// The group handle is stored without a check; an empty or stale one counts as a gain of 1 when the
// voice gain is computed.
void AudioSource::SetOutputGroup(AudioMixerGroup group) {
    if (auto* s = World().Find(*this)) {
        s->group = group;
        World().RefreshGains(index);
    }
}

AudioMixerGroup AudioSource::OutputGroup() const {
    auto* s = World().Find(*this);
    return s ? s->group : AudioMixerGroup{};
}

void AudioSource::SetClip(AudioClipRef clip) {
    if (auto* s = World().Find(*this)) s->clip = std::move(clip);
}

AudioClipRef AudioSource::Clip() const {
    auto* s = World().Find(*this);
    return s ? s->clip : nullptr;
}

void AudioSource::SetVolume(float volume) {
    if (auto* s = World().Find(*this)) {
        s->volume = volume > 0 ? volume : 0.0f; // NaN lands on 0 too
        World().RefreshGains(index);
    }
}

float AudioSource::Volume() const {
    auto* s = World().Find(*this);
    return s ? s->volume : 0.0f;
}

void AudioSource::SetLoop(bool loop) {
    if (auto* s = World().Find(*this)) s->loop = loop;
}

bool AudioSource::Loop() const {
    auto* s = World().Find(*this);
    return s && s->loop;
}

void AudioSource::Play() {
    auto* s = World().Find(*this);
    if (!s) return;
    if (!s->clip) {
        Log::Write("AudioSource: Play was called on a source with no clip");
        return;
    }
    // Without this the old voice would sound on as an unowned layer. Stopping it also puts it back
    // on the free list, so the restart finds a voice even when all the others are taken. One-shots
    // are left alone.
    if (s->mainVoice >= 0) World().StopVoice(s->mainVoice);
    World().StartVoice(index, s->clip, 1.0f, s->loop, true);
}

void AudioSource::PlayOneShot(const AudioClipRef& clip, float volumeScale) {
    if (!World().Find(*this)) return;
    if (!clip) {
        Log::Write("AudioSource: PlayOneShot was given no clip");
        return;
    }
    World().StartVoice(index, clip, volumeScale > 0 ? volumeScale : 0.0f, false, false);
}

namespace {
// The callback may stop the voice it is given, since the walk goes by index over a fixed table.
// The active test matters because a released voice keeps its old source number.
template <typename F>
void ForEachVoice(std::uint32_t source, F&& f) {
    AudioWorld& w = AudioWorld::Get();
    for (int v = 0; v < AudioWorld::MaxVoices; ++v) {
        AudioWorld::Voice& voice = w.VoiceAt(v);
        if (voice.active && voice.source == source) f(v, voice);
    }
}
} // namespace

void AudioSource::Stop() {
    if (!World().Find(*this)) return;
    ForEachVoice(index, [](int v, AudioWorld::Voice&) { AudioWorld::Get().StopVoice(v); });
}

void AudioSource::Pause() {
    if (!World().Find(*this)) return;
    ForEachVoice(index, [](int v, AudioWorld::Voice& voice) {
        // Voices already paused are skipped, so the backend gets one Pause for each change of
        // state.
        if (voice.paused) return;
        voice.paused = true;
        AudioWorld::Get().Backend().Pause(v);
    });
}

void AudioSource::UnPause() {
    if (!World().Find(*this)) return;
    ForEachVoice(index, [](int v, AudioWorld::Voice& voice) {
        if (!voice.paused) return;
        voice.paused = false;
        AudioWorld::Get().Backend().Resume(v);
    });
}

// IsPlaying and IsPaused can both be true: a one-shot started after Pause begins unpaused while
// the older voices stay held.
bool AudioSource::IsPlaying() const {
    if (!World().Find(*this)) return false;
    bool playing = false;
    ForEachVoice(index, [&](int, AudioWorld::Voice& voice) { playing = playing || !voice.paused; });
    return playing;
}

bool AudioSource::IsPaused() const {
    if (!World().Find(*this)) return false;
    bool paused = false;
    ForEachVoice(index, [&](int, AudioWorld::Voice& voice) { paused = paused || voice.paused; });
    return paused;
}

float AudioSource::Time() const {
    auto* s = World().Find(*this);
    if (!s || s->mainVoice < 0) return 0.0f;
    return World().VoiceAt(s->mainVoice).time;
}

float AudioSource::EffectiveGain() const {
    auto* s = World().Find(*this);
    if (!s) return 0.0f;
    if (s->mainVoice >= 0) return World().VoiceGain(World().VoiceAt(s->mainVoice));
    // With no main voice, a temporary voice that never enters the table lets VoiceGain compute the
    // level from the source's volume and group.
    AudioWorld::Voice probe;
    probe.source = index;
    return World().VoiceGain(probe);
}

} // namespace Engine
