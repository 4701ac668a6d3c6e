// Connects the parts of the game that change sound without knowing the audio manager: the settings menu's
// volume sliders and the weapons' firing sounds.
#include "audio/AudioHooks.h"

#include "audio/AudioManager.h"
#include "audio/SfxSource.h"
#include "platform/audio/AudioClip.h"
#include "platform/base/Log.h"
#include "platform/content/Assets.h"
#include "shell/SettingsMenu.h"
#include "weapons/Weapon.h"

#include <filesystem>
#include <string>
#include <unordered_map>

namespace Orvane {
namespace {

void WithManager(void (AudioManager::*set)(float), float decibels) {
    if (AudioManager::IsInitialized()) (AudioManager::Instance()->*set)(decibels);
}

// Firing sounds name a clip by content path; each is loaded once and then shared.
void PlayFiringSound(const std::string& clip, float volume) {
    if (clip.empty() || !SfxSource::IsInitialized()) return;
    static std::unordered_map<std::string, Engine::AudioClipRef> loaded;
    auto it = loaded.find(clip);
    if (it == loaded.end()) {
        std::string file;
        try {
            // Weapons name recipes without their extension ("sounds/PlayerShot").
            file =
                Engine::Content::Resolve(std::filesystem::path(clip).has_extension() ? clip : clip + ".json");
        } catch (const Engine::ContentError& e) {
            Engine::Log::Write(std::string("Weapon: ") + e.what());
        }
        it = loaded.emplace(clip, file.empty() ? nullptr : Engine::AudioClip::Load(file)).first;
    }
    if (it->second) SfxSource::Instance()->PlayClip(it->second, volume);
}

} // namespace

void WireAudioHooks() {
    SettingsMenu::SetVolumeHooks({[](float db) { WithManager(&AudioManager::SetMasterVolume, db); },
                                  [](float db) { WithManager(&AudioManager::SetMusicVolume, db); },
                                  [](float db) { WithManager(&AudioManager::SetSfxVolume, db); }});
    Weapon::SetFiringSoundPlayer(&PlayFiringSound);
}

} // namespace Orvane
