/*
 * Holds the colour and picture path of the cover; both can come from content fields or from Show.
 */
#include "shell/LoadingScreen.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(LoadingScreen);

void LoadingScreen::Reflect(Engine::Fields& f) {
    f.Field("color", color);
    f.Field("sprite", sprite);
}

void LoadingScreen::Show(Engine::Color fill, std::string spritePath) {
    color = fill;
    // Both values are replaced together, so an empty path clears an earlier picture.
    sprite = std::move(spritePath);
}

} // namespace Orvane
