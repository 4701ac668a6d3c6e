// Placed in a scene, records that scene as the last one the player was in.
#pragma once
#include "platform/scene/Component.h"

namespace Quillon {

class SaveGame : public Engine::Component {
    ENGINE_COMPONENT(SaveGame)
public:
    void Start() override;
};

} // namespace Quillon
