// Feedback lists play their sounds through the game's effects group, so the effects volume governs them;
// the application wires the route at start (see shell/GameWiring.h).
#pragma once

namespace Quillon {

void WireFeedbackSoundRoute();

} // namespace Quillon
