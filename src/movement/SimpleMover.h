// Flies straight along the direction a side-spawnable wave launched it in, or along a line that bends
// sideways more and more as it goes.
#pragma once
#include "movement/BendingMover.h"
#include "spawning/ISideSpawnable.h"

namespace Orvane {

class SimpleMover : public BendingMover, public ISideSpawnable {
    ENGINE_COMPONENT(SimpleMover)
public:
    SimpleMover() : BendingMover("InitialDirection") {}

    FourDirection InitialDirection() const override { return initialDirection; }
    void SetInitialDirection(FourDirection direction) override { initialDirection = direction; }
    Engine::GameObject& SideSpawnableGameObject() const override { return gameObject(); }
    const std::string& SideSpawnableName() const override;
};

} // namespace Orvane
