// Turns its object smoothly to aim at what its tracker follows (the player's ship unless the object has a
// tracker of its own), and back to its start direction when there is nothing to aim at: ground turrets.
#pragma once
#include "movement/IRotatable.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace Orvane {

class Tracker;

class FocusRotator : public Engine::Component, public IRotatable {
    ENGINE_COMPONENT(FocusRotator)
public:
    void Reflect(Engine::Fields& f) override;
    void Awake() override;
    // After the tracker's own update of the frame, so a target found this frame is aimed at this frame.
    void LateUpdate() override;

    // Ignores the angle passed in: the artwork points along CurrentDirection.
    float EditRotation(float angle) override;

    Engine::Vector2 CurrentDirection{};
    Engine::Vector2 StartDirection() const { return startDirection; }
    float TurnSpeed() const { return turnSpeed; }

private:
    float turnSpeed = 1;
    float facingAngle = 0;
    Engine::Ref<Tracker> tracker;
    Engine::Vector2 startDirection{};
    Engine::Vector2 currentDirection{};
};

} // namespace Orvane
