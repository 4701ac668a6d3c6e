/*
 * Sets up the mixer, its groups and two sources when the object awakes, then pushes the saved
 * volumes in a later start-up stage. Each volume setter goes through one helper that turns low
 * levels into silence, sends the result to the group's mixer and returns it for the getters. Music
 * and interface playback look their source up on every call and do nothing when it is missing.
 */
#include "audio/AudioManager.h"

#include "core/Initializer.h"
#include "platform/audio/AudioMixer.h"
#include "platform/base/Log.h"
#include "platform/content/Assets.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/io/Resources.h"
#include "shell/GameManager.h"

#include <filesystem>
#include <string_view>

namespace Orvane {

ENGINE_REGISTER_COMPONENT(AudioManager);

void AudioManager::Reflect(Engine::Fields& f) {
    Engine::AudioSourceComponent::ClipField(f, "backgroundMusic", backgroundMusicPath, backgroundMusic);
}

void AudioManager::Awake() {
    Singleton::Awake();
    masterMixer = Engine::AudioMixer::LoadResource(
        Engine::Resources::ContentRoot() / Engine::Resources::FolderName, MasterMixerPath);
    if (!masterMixer) {
        Engine::Log::Write(
            "AudioManager: Master Mixer couldn't be found in: Resources/Audio/Mixers/MasterMixer. "
            "Did you move it?");
        // Leaves the sources unset, the groups empty and Initialize unregistered: playback calls
        // then return quietly, and the volume setters store their value without a mixer to send it
        // to.
        return;
    }
    auto find = [this](std::string_view groupName) {
        for (const Engine::AudioMixerGroup& group : masterMixer->Groups())
            if (group.Name() == groupName) return group;
        Engine::Log::Write(
            "AudioManager: the audio mixer you have in the resource somehow does not match teh "
            "Orvane naming convention");
        // An empty group stands for the missing one; ApplyVolume tests for it and skips the mixer.
        return Engine::AudioMixerGroup{};
    };
    masterMixerGroup = find(MasterGroupName);
    musicMixerGroup = find(MusicGroupName);
    sfxMixerGroup = find(SfxGroupName);

    musicSource = gameObject().AddComponent<Engine::AudioSourceComponent>();
    sfxSource = gameObject().AddComponent<Engine::AudioSourceComponent>();
    musicSource->Source().SetOutputGroup(musicMixerGroup);
    sfxSource->Source().SetOutputGroup(sfxMixerGroup);

    // Registered last, when the groups are ready to take volumes. Initialize is virtual, so a
    // derived manager's override runs at this stage.
    Initializer::Register<&AudioManager::Initialize>(this, StartupStage::Systems);
}

void AudioManager::Initialize() {
    // Without a game manager the mixer keeps its levels and the stored volumes stay as they are.
    if (!GameManager::IsInitialized()) return;
    const GameSettings& settings = GameManager::Instance()->CurrentGameSettings();
    SetMasterVolume(settings.MasterVolume);
    SetMusicVolume(settings.MusicVolume);
    SetSfxVolume(settings.SfxVolume);
}

float AudioManager::ApplyVolume(float decibels, Engine::AudioMixerGroup group, const char* parameter) {
    // The threshold itself counts as silence: -20 becomes -80, while -19.5 passes unchanged. No
    // upper limit applies here.
    float stored = decibels <= SilenceThreshold ? SilentVolume : decibels;
    if (group)
        if (Engine::AudioMixer* mixer = group.Mixer()) mixer->SetFloat(parameter, stored);
    return stored;
}

void AudioManager::SetMasterVolume(float decibels) {
    _masterVolume = ApplyVolume(decibels, masterMixerGroup, MasterVolumeParameterName);
}

void AudioManager::SetMusicVolume(float decibels) {
    _musicVolume = ApplyVolume(decibels, musicMixerGroup, MusicVolumeParameterName);
}

void AudioManager::SetSfxVolume(float decibels) {
    _sfxVolume = ApplyVolume(decibels, sfxMixerGroup, SfxVolumeParameterName);
}

void AudioManager::SetBackgroundMusic() {
    Engine::AudioSourceComponent* music = musicSource.Get();
    if (!music) return;
    music->Source().SetLoop(true);
    music->Source().SetClip(backgroundMusic);
    music->Source().Play();
}

void AudioManager::PauseMusic() {
    if (Engine::AudioSourceComponent* music = musicSource.Get()) music->Source().Pause();
    if (Engine::AudioSourceComponent* sfx = sfxSource.Get()) sfx->Source().Pause();
}

void AudioManager::UnPauseMusic() {
    if (Engine::AudioSourceComponent* music = musicSource.Get()) music->Source().UnPause();
    if (Engine::AudioSourceComponent* sfx = sfxSource.Get()) sfx->Source().UnPause();
}

void AudioManager::PlayUIClip(const VolumetricAC& clip) {
    Engine::AudioSourceComponent* sfx = sfxSource.Get();
    if (!sfx || !clip.AC()) return;
    sfx->Source().PlayOneShot(clip.AC(), clip.Volume());
}

} // namespace Orvane
