// The one place the game touches the audio mixer: loads the master mixer, finds its three groups, owns the
// music source and the interface source on its own object, and applies the player's volumes.
//
// Volumes are in decibels; anything at -20 or below is stored and applied as silence (-80), since the
// sliders' low end should mean off rather than faint. The mixer keeps its file's levels until stage 4 of
// the start-up, when the saved settings apply.
#pragma once
#include "audio/VolumetricAC.h"
#include "core/Singleton.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/scene/Object.h"

#include <string>

namespace Engine {
class AudioMixer;
}

namespace Orvane {

class AudioManager : public Singleton<AudioManager> {
    ENGINE_COMPONENT(AudioManager)
public:
    static constexpr const char* MasterGroupName = "Master";
    static constexpr const char* MasterVolumeParameterName = "MasterVol";
    static constexpr const char* MusicGroupName = "Music";
    static constexpr const char* MusicVolumeParameterName = "MusicVol";
    static constexpr const char* SfxGroupName = "SFX";
    static constexpr const char* SfxVolumeParameterName = "SFXVol";
    static constexpr const char* MasterMixerPath = "Audio/Mixers/MasterMixer";
    static constexpr float SilenceThreshold = -20.0f;
    static constexpr float SilentVolume = -80.0f;

    void Reflect(Engine::Fields& f) override;
    void Awake() override;

    // Stage 4: the saved settings' volumes, when the game manager is there to give them.
    virtual void Initialize();

    float MasterVolume() const { return _masterVolume; }
    void SetMasterVolume(float decibels);
    float MusicVolume() const { return _musicVolume; }
    void SetMusicVolume(float decibels);
    float SfxVolume() const { return _sfxVolume; }
    void SetSfxVolume(float decibels);

    // Loops the scene's music on the music source.
    void SetBackgroundMusic();
    // The pooled effect sources carry on; only the music and the interface sounds hold.
    void PauseMusic();
    void UnPauseMusic();
    // Once, over whatever the interface source plays; nothing for a record without a clip.
    void PlayUIClip(const VolumetricAC& clip);

    // Valid while the sound service that loaded it stays open.
    Engine::AudioMixer* MasterMixer() const { return masterMixer; }
    Engine::AudioSourceComponent* MusicSource() const { return musicSource.Get(); }
    Engine::AudioSourceComponent* SfxSource() const { return sfxSource.Get(); }
    Engine::AudioMixerGroup MasterMixerGroup() const { return masterMixerGroup; }
    Engine::AudioMixerGroup MusicMixerGroup() const { return musicMixerGroup; }
    Engine::AudioMixerGroup SfxMixerGroup() const { return sfxMixerGroup; }
    const Engine::AudioClipRef& BackgroundMusic() const { return backgroundMusic; }

private:
    float ApplyVolume(float decibels, Engine::AudioMixerGroup group, const char* parameter);

    Engine::AudioClipRef backgroundMusic;
    std::string backgroundMusicPath;
    Engine::AudioMixer* masterMixer = nullptr;
    Engine::Ref<Engine::AudioSourceComponent> musicSource;
    Engine::Ref<Engine::AudioSourceComponent> sfxSource;
    Engine::AudioMixerGroup masterMixerGroup;
    Engine::AudioMixerGroup musicMixerGroup;
    Engine::AudioMixerGroup sfxMixerGroup;
    float _masterVolume = 1;
    float _musicVolume = 1;
    float _sfxVolume = 1;
};

} // namespace Orvane
