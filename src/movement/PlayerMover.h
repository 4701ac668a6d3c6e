// Steers the player's ship from the input direction and keeps it inside the play field.
#pragma once
#include "movement/Mover.h"

namespace Orvane {

class PlayerMover : public Mover {
    ENGINE_COMPONENT(PlayerMover)
public:
    void Reflect(Engine::Fields& f) override;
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
    float maxSpeed = 0;
};

} // namespace Orvane
