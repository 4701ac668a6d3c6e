// A handle to a sound emitter: a clip, a volume, a loop flag and an output group, played on its own voice,
// plus any number of one-shots layered over it. Handles are generation-checked: once destroyed (or after
// the sound service closes) every call on a stale copy does nothing and reads as stopped.
//
//   AudioSource music = AudioSource::Create();
//   music.SetOutputGroup(mixer->FindGroup("Music"));
//   music.SetClip(AudioClip::Load(content / "sounds/MenuMusic.json"));
//   music.SetLoop(true);
//   music.Play();
#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"

#include <cstdint>

namespace Engine {

class AudioSource {
public:
    AudioSource() = default;
    // An empty handle and one log line when every source slot is taken.
    static AudioSource Create();
    void Destroy();

    bool IsValid() const;
    explicit operator bool() const { return IsValid(); }

    // An empty group sends the source straight to the output, outside the mixer.
    void SetOutputGroup(AudioMixerGroup group);
    AudioMixerGroup OutputGroup() const;
    // Takes effect at the next Play; a clip already sounding carries on.
    void SetClip(AudioClipRef clip);
    AudioClipRef Clip() const;
    // Linear, 0 and up; applies at once to everything the source is playing.
    void SetVolume(float volume);
    float Volume() const;
    void SetLoop(bool loop);
    bool Loop() const;

    // Restarts the source's clip from the beginning.
    void Play();
    // Layers a clip over whatever plays, at volume x volumeScale; it neither replaces nor stops the clip.
    void PlayOneShot(const AudioClipRef& clip, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();

    // True while the clip or a one-shot is sounding; false while paused.
    bool IsPlaying() const;
    bool IsPaused() const;
    // Seconds into the clip (wrapping when looping); 0 when stopped.
    float Time() const;
    // Source volume x group chain, the level the clip sounds at.
    float EffectiveGain() const;

    bool operator==(const AudioSource&) const = default;

private:
    friend class AudioWorld;
    AudioSource(std::uint32_t index_, std::uint32_t generation_) : index(index_), generation(generation_) {}
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
};

} // namespace Engine
