// One ship the player can choose in the main menu: its template for each scrolling direction.
#pragma once
#include "platform/content/Assets.h"

namespace Orvane {

struct PlayerSelection {
    // Either may be empty when the ship does not fly in that direction.
    Engine::PrefabRef Vertical;
    Engine::PrefabRef Horizontal;

    void Reflect(Engine::Fields& f);
};

} // namespace Orvane
