// The orientations the game may turn to on a device that rotates (phones, tablets). Desktops ignore it.
#pragma once
#include <string>

namespace Engine::Screen {

// Turns with the device between the two landscape orientations and never to portrait.
void AutorotateLandscapeOnly();
// The orientations now allowed, as the platform names them ("LandscapeLeft LandscapeRight"); empty when
// the game has not restricted them.
const std::string& AllowedOrientations();
void ResetOrientations();
// While held, the platform is told of a change only when the hold ends: a window being made on another
// thread reads SDL's hints, which SDL does not guard against a change from this one.
void HoldPlatformHints(bool hold);

} // namespace Engine::Screen
