/*
 * Owns the fixed tables of voices, sources and groups, and drives the current backend from them. A
 * source starts a voice, Update moves its clock each frame, and the backend decides when it has
 * ended, after which the voice returns to the free list. Handles carry a slot and a generation,
 * and freeing a slot raises the generation so that old copies stop matching. Gains flow from group
 * to voice: a fader change recomputes the group chain and then resends the level of each active
 * voice.
 */
#include "platform/audio/AudioWorld.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/Decibels.h"
#include "platform/audio/HeadlessBackend.h"
#include "platform/base/Log.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Engine {

AudioWorld& AudioWorld::Get() {
    static AudioWorld world;
    return world;
}

AudioWorld::AudioWorld()
    : backend(std::make_unique<HeadlessBackend>()), voices(MaxVoices), sources(MaxSources),
      groups(MaxGroups) {
    freeVoices.reserve(MaxVoices);
    // Pushed in descending order so that pop_back hands out voice 0 first.
    for (int v = MaxVoices - 1; v >= 0; --v)
        freeVoices.push_back(v);
    freeSources.reserve(MaxSources);
    // Slot 0 stays unused so a default handle never names a live source.
    for (std::uint32_t s = MaxSources - 1; s >= 1; --s)
        freeSources.push_back(s);
    groupCount = 1;
}

// Voices let go of their clips while the output that plays them still exists.
AudioWorld::~AudioWorld() {
    Reset();
}

// The old output is told to stop directly, not through StopVoice, so voices stay active in the
// table and their clocks go on across the swap.
void AudioWorld::SetBackend(std::unique_ptr<AudioBackend> output) {
    for (int v = 0; v < MaxVoices; ++v)
        if (voices[static_cast<std::size_t>(v)].active) backend->Stop(v);
    backend = std::move(output);
    // Voices carry on in the new output from where the old one was; the silent output needs nothing more.
}

void AudioWorld::Reset() {
    for (int v = 0; v < MaxVoices; ++v)
        if (voices[static_cast<std::size_t>(v)].active) StopVoice(v);
    for (std::uint32_t s = 1; s < MaxSources; ++s) {
        Source& source = sources[s];
        if (!source.alive) continue;
        DestroySource(AudioSource(s, source.generation));
    }
    // Raising the generation makes handles from before the reset read as empty even after their
    // slots are filled again by a newly loaded mixer.
    for (std::uint32_t g = 1; g < groupCount; ++g) {
        groups[g].alive = false;
        ++groups[g].generation;
        groups[g].mixer = nullptr;
    }
    groupCount = 1;
    mixers.clear();
    shortageReported = false;
}

void AudioWorld::Update(float deltaTime) {
    // A negative frame time counts as zero, so clocks never run backwards.
    const float step = std::max(deltaTime, 0.0f);
    for (int v = 0; v < MaxVoices; ++v) {
        Voice& voice = voices[static_cast<std::size_t>(v)];
        if (!voice.active || voice.paused) continue;
        voice.time += step;
        // The backend sees the time before it is wrapped. A looping 2 second clip at 1.99 that
        // advances by 0.02 is tested at 2.01 and then wraps to about 0.01. The length test below
        // avoids fmod by zero, which would give NaN.
        if (backend->Ended(v, *voice.clip, voice.loop, voice.time)) {
            StopVoice(v);
        } else if (voice.loop && voice.clip->Length() > 0) {
            voice.time = std::fmod(voice.time, voice.clip->Length());
        }
    }
    if (backend->Failed()) {
        Log::Write("AudioDevice: the sound device stopped taking sound; the game runs silent");
        SetBackend(std::make_unique<HeadlessBackend>());
    }
}

AudioWorld::Source* AudioWorld::Find(AudioSource handle) {
    if (handle.index == 0 || handle.index >= MaxSources) return nullptr;
    Source& s = sources[handle.index];
    return s.alive && s.generation == handle.generation ? &s : nullptr;
}

const AudioWorld::Group* AudioWorld::Find(AudioMixerGroup handle) const {
    if (handle.index == 0 || handle.index >= groupCount) return nullptr;
    const Group& g = groups[handle.index];
    return g.alive && g.generation == handle.generation ? &g : nullptr;
}

AudioSource AudioWorld::CreateSource() {
    if (freeSources.empty()) {
        Log::Write("AudioSource: all " + std::to_string(MaxSources - 1) +
                   " sources exist; this one stays silent");
        return {};
    }
    std::uint32_t index = freeSources.back();
    freeSources.pop_back();
    Source& s = sources[index];
    // The generation must survive the clearing of the slot; starting it over could let a handle
    // from an earlier owner match the new source.
    std::uint32_t generation = s.generation;
    s = Source{};
    s.generation = generation;
    s.alive = true;
    return AudioSource(index, generation);
}

// A second call with the same handle finds nothing, so a slot is not put on the free list twice.
// Voices are stopped before the slot is freed, as releasing one writes to its source and a new
// owner would otherwise inherit them.
void AudioWorld::DestroySource(AudioSource handle) {
    Source* s = Find(handle);
    if (!s) return;
    for (int v = 0; v < MaxVoices; ++v) {
        Voice& voice = voices[static_cast<std::size_t>(v)];
        if (voice.active && voice.source == handle.index) StopVoice(v);
    }
    s->clip.reset();
    s->alive = false;
    ++s->generation;
    freeSources.push_back(handle.index);
}

AudioMixerGroup AudioWorld::CreateGroup(AudioMixer* mixer, std::string name, int parent, float volume) {
    std::uint32_t index = groupCount++;
    Group& g = groups[index];
    g.name = std::move(name);
    g.mixer = mixer;
    g.parent = parent;
    g.volume = volume;
    g.alive = true;
    g.gain = DecibelsToGain(volume) * (parent > 0 ? groups[static_cast<std::size_t>(parent)].gain : 1.0f);
    return AudioMixerGroup(index, g.generation);
}

void AudioWorld::SetGroupVolume(AudioMixerGroup handle, float decibels) {
    if (!Find(handle)) return;
    groups[handle.index].volume = decibels;
    // Parents always sit before their children, so one forward pass settles every chain.
    for (std::uint32_t g = 1; g < groupCount; ++g) {
        Group& group = groups[g];
        float parentGain = group.parent > 0 ? groups[static_cast<std::size_t>(group.parent)].gain : 1.0f;
        group.gain = DecibelsToGain(group.volume) * parentGain;
    }
    // Every voice is refreshed because the change may reach any group below this one.
    RefreshAllGains();
}

AudioMixer* AudioWorld::AddMixer(std::unique_ptr<AudioMixer> mixer) {
    mixers.push_back(std::move(mixer));
    // Mixers are held by unique_ptr, so this address stays good when the vector grows, until Reset
    // clears it.
    return mixers.back().get();
}

AudioMixer* AudioWorld::FindMixer(const std::string& key) const {
    for (const auto& m : mixers)
        if (m->key == key) return m.get();
    return nullptr;
}

// The clip must not be null. When no voice is free the sound is dropped and the source is left as
// it was; the log line is written once per shortage, until a voice is released.
bool AudioWorld::StartVoice(std::uint32_t source, const AudioClipRef& clip, float scale, bool loop,
                            bool isMain) {
    if (freeVoices.empty()) {
        if (!shortageReported)
            Log::Write("AudioDevice: all " + std::to_string(MaxVoices) +
                       " voices are sounding; sounds are dropped");
        shortageReported = true;
        return false;
    }
    int v = freeVoices.back();
    freeVoices.pop_back();
    Voice& voice = voices[static_cast<std::size_t>(v)];
    voice.clip = clip;
    voice.source = source;
    voice.scale = scale;
    voice.time = 0;
    voice.loop = loop;
    voice.paused = false;
    voice.active = true;
    // Only the source's own clip is recorded here; one-shots are found later by their source
    // number.
    if (isMain) sources[source].mainVoice = v;
    // Comes after the fields are filled in, because VoiceGain reads the voice's source and scale.
    backend->Start(v, *clip, loop, VoiceGain(voice));
    return true;
}

void AudioWorld::StopVoice(int v) {
    Voice& voice = voices[static_cast<std::size_t>(v)];
    if (!voice.active) return;
    backend->Stop(v);
    ReleaseVoice(v);
}

void AudioWorld::ReleaseVoice(int v) {
    Voice& voice = voices[static_cast<std::size_t>(v)];
    Source& s = sources[voice.source];
    // Cleared so that the source does not go on reading the time of a voice that may next belong
    // to another. A one-shot ending leaves the main voice in place.
    if (s.mainVoice == v) s.mainVoice = -1;
    voice.active = false;
    voice.clip.reset();
    freeVoices.push_back(v);
    shortageReported = false;
}

float AudioWorld::VoiceGain(const Voice& voice) const {
    const Source& s = sources[voice.source];
    // No group, or one whose mixer is gone, leaves the level at source volume times scale: 0.8 and
    // 0.5 give 0.4.
    const Group* g = Find(s.group);
    return s.volume * voice.scale * (g ? g->gain : 1.0f);
}

void AudioWorld::RefreshGains(std::uint32_t source) {
    for (int v = 0; v < MaxVoices; ++v) {
        const Voice& voice = voices[static_cast<std::size_t>(v)];
        if (voice.active && voice.source == source) backend->SetGain(v, VoiceGain(voice));
    }
}

void AudioWorld::RefreshAllGains() {
    for (int v = 0; v < MaxVoices; ++v) {
        const Voice& voice = voices[static_cast<std::size_t>(v)];
        if (voice.active) backend->SetGain(v, VoiceGain(voice));
    }
}

} // namespace Engine
