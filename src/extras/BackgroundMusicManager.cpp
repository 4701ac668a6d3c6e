/*
 * Starts the looping main theme and lets three buttons pause or resume it. The buttons are hooked
 * in Awake and playback begins in Start; pausing and resuming name no sound id, while FreeSound
 * needs one.
 */
#include "extras/BackgroundMusicManager.h"

#include "audio/AudioManager.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/fx/SoundManager.h"
#include "platform/ui/Button.h"

namespace Quillon {

ENGINE_REGISTER_COMPONENT(BackgroundMusicManager);

void BackgroundMusicManager::Reflect(Engine::Fields& f) {
    Engine::AudioSourceComponent::ClipField(f, "mainBgm", mainBgmPath, mainBgm);
    Engine::AudioSourceComponent::ClipField(f, "bossBgm", bossBgmPath, bossBgm);
    f.Field("pauseBtn", pauseBtn);
    f.Field("resumeBtn", resumeBtn);
    f.Field("closeBtn", closeBtn);
    f.Field("mainBgmId", mainBgmId);
    f.Field("bossBgmId", bossBgmId);
}

void BackgroundMusicManager::Awake() {
    // Each button is optional: an unset reference just leaves that control without a listener.
    if (Engine::Button* b = pauseBtn.Get()) b->AddListener([this] { PauseMusic(); });
    if (Engine::Button* b = resumeBtn.Get()) b->AddListener([this] { ResumeMusic(); });
    // Closing resumes as well, so the music does not stay paused when the player leaves by this
    // button instead of the resume button.
    if (Engine::Button* b = closeBtn.Get()) b->AddListener([this] { ResumeMusic(); });
}

void BackgroundMusicManager::Start() {
    Engine::SoundManager::MusicOptions options;
    options.loop = true;
    options.volume = MusicVolume;
    // Without an audio manager the options keep their default group, and the music still starts.
    if (Orvane::AudioManager* audio = Orvane::AudioManager::Instance())
        options.group = audio->MusicMixerGroup();
    Engine::SoundManager::PlayMusic(mainBgmId, mainBgm, options);
}

void BackgroundMusicManager::PauseMusic() {
    Engine::SoundManager::PauseTrack();
}

void BackgroundMusicManager::ResumeMusic() {
    Engine::SoundManager::PlayTrack();
}

void BackgroundMusicManager::FreeSound(int id) {
    Engine::SoundManager::FreeSound(id);
}

} // namespace Quillon
