// Steers the player's ship from the input direction and keeps the whole ship inside the play field's
// area for it: the centre stays as far from each edge as the ship's picture reaches on that side.
#pragma once
#include "movement/Mover.h"

namespace Orvane {

class PlayerMover : public Mover {
    ENGINE_COMPONENT(PlayerMover)
public:
    void Reflect(Engine::Fields& f) override;
    void Start() override;
    void Update() override;

    float CurrentSpeed() const override;
    // Clamped to [speed, maxSpeed]; not a number stores speed.
    void SetCurrentSpeed(float value) override;
    // Folds the player's speed factor in force into the stored speed, as the speed pickup does.
    void AdjustSpeed(float amount) { SetCurrentSpeed(CurrentSpeed() + amount); }
    float MaxSpeed() const { return maxSpeed; }

protected:
    void FindCurrentDirection() override;
    void KeepInBoundries();

private:
    // Measures how far the ship's sprites reach from its centre on each side.
    void MeasureReach();

    float maxSpeed = 0;
    float reachLeft = 0, reachRight = 0, reachBottom = 0, reachTop = 0;
};

} // namespace Orvane
