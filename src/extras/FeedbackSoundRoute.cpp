/*
 * Installs a callback that looks up the audio manager on each call, so wiring can come before the
 * manager exists.
 */
#include "extras/FeedbackSoundRoute.h"

#include "audio/AudioManager.h"
#include "platform/fx/FeedbackEffects.h"

namespace Quillon {

void WireFeedbackSoundRoute() {
    Engine::FeedbackPlayer::SetSoundRoute([]() -> Engine::AudioMixerGroup {
        Orvane::AudioManager* audio = Orvane::AudioManager::Instance();
        return audio ? audio->SfxMixerGroup() : Engine::AudioMixerGroup{};
    });
}

} // namespace Quillon
