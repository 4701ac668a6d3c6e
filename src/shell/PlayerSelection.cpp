/*
 * Lists the ship's two prefab references as named fields for reflection.
 */
#include "shell/PlayerSelection.h"

#include "platform/content/Fields.h"

namespace Orvane {

void PlayerSelection::Reflect(Engine::Fields& f) {
    f.Field("Vertical", Vertical);
    f.Field("Horizontal", Horizontal);
}

} // namespace Orvane
