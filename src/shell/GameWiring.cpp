#include "shell/GameWiring.h"

#include "audio/AudioHooks.h"
#include "ui/EventSystemHooks.h"
#include "ui/LevelUI.h"

namespace Orvane {

void WireGameHooks() {
    WireAudioHooks();
    WireEventSystemHooks();
    WireLevelUIHooks();
}

} // namespace Orvane
