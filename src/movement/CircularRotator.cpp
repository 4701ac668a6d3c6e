/*
 * Turns its object in place each frame, scaled by frame time.
 */
#include "movement/CircularRotator.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

#include <cmath>

namespace Orvane {

ENGINE_REGISTER_COMPONENT(CircularRotator);

void CircularRotator::Reflect(Engine::Fields& f) {
    f.Field("turnSpeed", turnSpeed);
}

void CircularRotator::Update() {
    Engine::Transform& t = transform();
    t.RotateAround(t.position(), turnSpeed * Engine::Time::deltaTime());
    // Wraps the angle into -180 to 180, so 190 becomes -170, and long spins don't lose float
    // precision.
    t.localRotation = std::remainder(t.localRotation, 360.0f);
}

} // namespace Orvane
