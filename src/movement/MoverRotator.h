// The motion of a background object: it drifts away from the side it entered from, at its speed times the
// treadmill's, while spinning about its own axes.
#pragma once
#include "platform/scene/Component.h"
#include "spawning/SpawnSides.h"

namespace Orvane {

class MoverRotator : public Engine::Component {
    ENGINE_COMPONENT(MoverRotator)
public:
    void Reflect(Engine::Fields& f) override;
    void Update() override;

    RectSide SpawnSide = RectSide::Top;
    float Speed = 0;
    float XRotationSpeed = 0;
    float YRotationSpeed = 0;
    float ZRotationSpeed = 0;
};

} // namespace Orvane
