// Sends the sounds of feedback lists through the game's effects group, so the effects volume governs them.
#include "audio/AudioManager.h"
#include "platform/fx/FeedbackEffects.h"

namespace Quillon {
namespace {
[[maybe_unused]] const bool installed = [] {
    Engine::FeedbackPlayer::SetSoundRoute([]() -> Engine::AudioMixerGroup {
        Orvane::AudioManager* audio = Orvane::AudioManager::Instance();
        return audio ? audio->SfxMixerGroup() : Engine::AudioMixerGroup{};
    });
    return true;
}();
} // namespace
} // namespace Quillon
