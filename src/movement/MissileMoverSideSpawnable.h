// A missile that a side-spawnable wave launches as an enemy: it flies straight in from its side until its
// tracker finds the player, then homes.
#pragma once
#include "movement/MissileMover.h"
#include "spawning/ISideSpawnable.h"

namespace Orvane {

class MissileMoverSideSpawnable : public MissileMover, public ISideSpawnable {
    ENGINE_COMPONENT(MissileMoverSideSpawnable)
public:
    void Reflect(Engine::Fields& f) override;

    FourDirection InitialDirection() const override { return initialDirection; }
    void SetInitialDirection(FourDirection direction) override;
    Engine::GameObject& SideSpawnableGameObject() const override { return gameObject(); }
    const std::string& SideSpawnableName() const override;

private:
    FourDirection initialDirection = FourDirection::Down;
};

} // namespace Orvane
