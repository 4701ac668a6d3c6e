// The settings menu's volume sliders and the weapons' firing sounds reach the audio manager and the
// sound-effect pool through hooks; the application wires them at start (see shell/GameWiring.h).
#pragma once

namespace Orvane {

void WireAudioHooks();

} // namespace Orvane
