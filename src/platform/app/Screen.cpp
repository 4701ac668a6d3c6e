#include "platform/app/Screen.h"

#include <SDL.h>

namespace Engine::Screen {

namespace {
std::string& allowed() {
    static std::string value;
    return value;
}
} // namespace

void AutorotateLandscapeOnly() {
    allowed() = "LandscapeLeft LandscapeRight";
    SDL_SetHint(SDL_HINT_ORIENTATIONS, allowed().c_str());
}

const std::string& AllowedOrientations() {
    return allowed();
}

void ResetOrientations() {
    allowed().clear();
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "");
}

} // namespace Engine::Screen
