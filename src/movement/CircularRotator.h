// Spins its object about the world's z axis through its own position at a constant rate.
#pragma once
#include "platform/scene/Component.h"

namespace Orvane {

class CircularRotator : public Engine::Component {
    ENGINE_COMPONENT(CircularRotator)
public:
    void Reflect(Engine::Fields& f) override;
    void Update() override;

    float turnSpeed = 0; // degrees per second
};

} // namespace Orvane
