// Spins its object at constant rates about its own x, y and z axes (degrees per second). The flat world
// shows the x and y spins as a tilt of the object, the z spin as its rotation.
#pragma once
#include "platform/scene/Component.h"

namespace Orvane {

class SimpleRotator : public Engine::Component {
    ENGINE_COMPONENT(SimpleRotator)
public:
    void Reflect(Engine::Fields& f) override;
    void Update() override;

    // Turns a transform about its own x, y and z axes in that order, keeping tilts within a half turn.
    static void SpinOwnAxes(Engine::Transform& t, float x, float y, float z);

    float xRotationSpeed = 0;
    float yRotationSpeed = 0;
    float zRotationSpeed = 0;
};

} // namespace Orvane
