// A magnet mover that a side-spawnable wave launches: it drifts in from its side instead of down the
// scrolling direction.
#pragma once
#include "movement/MagnetMover.h"
#include "spawning/ISideSpawnable.h"

namespace Orvane {

class MagnetMoverSideSpawnable : public MagnetMover, public ISideSpawnable {
    ENGINE_COMPONENT(MagnetMoverSideSpawnable)
public:
    void Reflect(Engine::Fields& f) override;

    FourDirection InitialDirection() const override { return initialDirection; }
    void SetInitialDirection(FourDirection direction) override { initialDirection = direction; }
    Engine::GameObject& SideSpawnableGameObject() const override { return gameObject(); }
    const std::string& SideSpawnableName() const override;

protected:
    Engine::Vector2 DriftDirection() const override;

private:
    FourDirection initialDirection = FourDirection::Down;
};

} // namespace Orvane
