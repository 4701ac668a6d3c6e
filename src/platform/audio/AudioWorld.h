// The sound service's state, shared by the device, mixers, groups and sources. Everything is held in
// fixed tables sized at start, so playing, stopping and re-levelling sounds never allocates; handles index
// the tables and carry a generation so a slot reused by someone else is never mistaken for the old one.
#pragma once
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSource.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class AudioMixer;

class AudioWorld {
public:
    static constexpr int MaxVoices = 64;
    static constexpr int MaxSources = 512;
    static constexpr int MaxGroups = 64;

    struct Voice {
        AudioClipRef clip;
        std::uint32_t source = 0;
        float scale = 1;
        float time = 0;
        bool loop = false;
        bool paused = false;
        bool active = false;
    };
    struct Source {
        AudioClipRef clip;
        AudioMixerGroup group;
        std::uint32_t generation = 1;
        float volume = 1;
        int mainVoice = -1;
        bool loop = false;
        bool alive = false;
    };
    struct Group {
        std::string name;
        AudioMixer* mixer = nullptr;
        std::uint32_t generation = 1;
        int parent = -1;
        float volume = 0; // decibels
        float gain = 1;   // whole chain, linear
        bool alive = false;
    };

    static AudioWorld& Get();

    void SetBackend(std::unique_ptr<AudioBackend> output);
    AudioBackend& Backend() { return *backend; }
    // Stops every voice and forgets every source, group and mixer; clips stay cached.
    void Reset();
    void Update(float deltaTime);

    Source* Find(AudioSource handle);
    const Group* Find(AudioMixerGroup handle) const;
    AudioSource CreateSource();
    void DestroySource(AudioSource handle);

    std::size_t GroupRoom() const { return MaxGroups - groupCount; }
    AudioMixerGroup CreateGroup(AudioMixer* mixer, std::string name, int parent, float volume);
    Group& GroupAt(std::uint32_t index) { return groups[index]; }
    std::uint32_t IndexOf(AudioMixerGroup handle) const { return handle.index; }
    void SetGroupVolume(AudioMixerGroup handle, float decibels);
    AudioMixer* AddMixer(std::unique_ptr<AudioMixer> mixer);
    AudioMixer* FindMixer(const std::string& key) const;

    // Starts a voice for a source; false (one log line per shortage) when all voices sound.
    bool StartVoice(std::uint32_t source, const AudioClipRef& clip, float scale, bool loop, bool isMain);
    void StopVoice(int voice);
    float VoiceGain(const Voice& voice) const;
    void RefreshGains(std::uint32_t source);
    void RefreshAllGains();

    Voice& VoiceAt(int voice) { return voices[static_cast<std::size_t>(voice)]; }
    int ActiveVoices() const { return MaxVoices - static_cast<int>(freeVoices.size()); }

private:
    AudioWorld();
    ~AudioWorld();
    void ReleaseVoice(int voice);

    std::unique_ptr<AudioBackend> backend;
    std::vector<Voice> voices;
    std::vector<int> freeVoices;
    std::vector<Source> sources;
    std::vector<std::uint32_t> freeSources;
    std::vector<Group> groups;
    std::uint32_t groupCount = 0;
    std::vector<std::unique_ptr<AudioMixer>> mixers;
    bool shortageReported = false;
};

} // namespace Engine
