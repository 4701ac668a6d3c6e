// Flies straight along the direction a side-spawnable wave launched it in.
#pragma once
#include "movement/MoverRotatableOnZ.h"
#include "spawning/ISideSpawnable.h"

namespace Orvane {

class SimpleMover : public MoverRotatableOnZ, public ISideSpawnable {
    ENGINE_COMPONENT(SimpleMover)
public:
    void Reflect(Engine::Fields& f) override;

    FourDirection InitialDirection() const override { return initialDirection; }
    void SetInitialDirection(FourDirection direction) override { initialDirection = direction; }
    Engine::GameObject& SideSpawnableGameObject() const override { return gameObject(); }
    const std::string& SideSpawnableName() const override;

protected:
    void FindCurrentDirection() override;

private:
    FourDirection initialDirection = FourDirection::Down;
};

} // namespace Orvane
