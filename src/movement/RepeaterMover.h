// Slides scenery back and forth along a fixed direction: it travels from where it was created and jumps back
// once it has gone past the repeat distance. Not a mover: nothing steers it and it announces nothing.
#pragma once
#include "movement/Directions.h"
#include "platform/scene/Component.h"

namespace Orvane {

class RepeaterMover : public Engine::Component {
    ENGINE_COMPONENT(RepeaterMover)
public:
    void Reflect(Engine::Fields& f) override;
    void Awake() override;
    void Update() override;

    float DistanceFromStartPosition() const { return distanceFromStartPosition; }

private:
    float speed = 0;
    EightDirection directionOption = EightDirection::None;
    float repeatDistance = 0;
    Engine::Vector3 direction{};
    Engine::Vector3 startPosition{};
    float distanceFromStartPosition = 0;
};

} // namespace Orvane
