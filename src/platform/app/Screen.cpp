/*
 * Keeps the allowed orientations as text and passes each change to SDL's hint at once, or, during
 * a hold, once for all of them when the hold ends.
 */
#include "platform/app/Screen.h"

#include <SDL.h>

namespace Engine::Screen {

namespace {
std::string& allowed() {
    static std::string value;
    return value;
}
bool held = false;
bool changedWhileHeld = false;

void Tell() {
    if (held)
        changedWhileHeld = true;
    else
        SDL_SetHint(SDL_HINT_ORIENTATIONS, allowed().c_str());
}
} // namespace

void AutorotateLandscapeOnly() {
    allowed() = "LandscapeLeft LandscapeRight";
    Tell();
}

const std::string& AllowedOrientations() {
    return allowed();
}

void ResetOrientations() {
    allowed().clear();
    Tell();
}

void HoldPlatformHints(bool hold) {
    held = hold;
    if (!hold && changedWhileHeld) {
        // `held` is already false here, so Tell reaches SDL.
        changedWhileHeld = false;
        Tell();
    }
}

} // namespace Engine::Screen
