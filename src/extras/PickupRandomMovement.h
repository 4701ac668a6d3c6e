// A decorative pickup that wanders: it heads for a random point of the play field and, once there, picks
// another. Without a play field of any size it heads for the origin.
#pragma once
#include "platform/scene/Component.h"

namespace Quilla {

class PickupRandomMovement : public Engine::Component {
    ENGINE_COMPONENT(PickupRandomMovement)
public:
    void Reflect(Engine::Fields& f) override;
    void Start() override;
    void FixedUpdate() override;

    Engine::Vector2 TargetPosition() const { return targetPosition; }

private:
    void ChooseTarget();
    Engine::Vector2 targetPosition{};
    float speed = 1;
};

} // namespace Quilla
