/*
 * Installs the game's hooks by calling the wiring functions for audio, event system, level
 * interface and feedback sounds.
 */
#include "shell/GameWiring.h"

#include "audio/AudioHooks.h"
#include "extras/FeedbackSoundRoute.h"
#include "ui/EventSystemHooks.h"
#include "ui/LevelUI.h"

namespace Orvane {

void WireGameHooks() {
    WireAudioHooks();
    WireEventSystemHooks();
    WireLevelUIHooks();
    Quillon::WireFeedbackSoundRoute();
}

} // namespace Orvane
