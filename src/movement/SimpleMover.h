// Flies straight along the direction a side-spawnable wave launched it in, or along a line that bends
// sideways more and more as it goes.
#pragma once
#include "movement/MoverRotatableOnZ.h"
#include "spawning/ISideSpawnable.h"

namespace Orvane {

class SimpleMover : public MoverRotatableOnZ, public ISideSpawnable {
    ENGINE_COMPONENT(SimpleMover)
public:
    void Reflect(Engine::Fields& f) override;
    void OnDisable() override;

    FourDirection InitialDirection() const override { return initialDirection; }
    void SetInitialDirection(FourDirection direction) override { initialDirection = direction; }
    Engine::GameObject& SideSpawnableGameObject() const override { return gameObject(); }
    const std::string& SideSpawnableName() const override;

    float BendAmount() const { return bendAmount; }

    // The unit direction along `main` with the sideways component `sideways` (zero for None).
    static Engine::Vector2 BentDirection(FourDirection main, float sideways);

protected:
    void FindCurrentDirection() override;

private:
    FourDirection initialDirection = FourDirection::Down;
    float diagonal = 0;
    float bend = 0;
    float bendAmount = 0;
};

} // namespace Orvane
