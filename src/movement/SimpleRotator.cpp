/*
 * Adds speed times frame time to the object's tilts and rotation, folding each sum so it stays
 * small however long the spin lasts.
 */
#include "movement/SimpleRotator.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

#include <cmath>

namespace Orvane {

ENGINE_REGISTER_COMPONENT(SimpleRotator);

namespace {
float Wrapped(float degrees) {
    // The result lies between -180 and 180: 190 becomes -170, where fmod would leave 190.
    return std::remainder(degrees, 360.0f);
}
} // namespace

void SimpleRotator::Reflect(Engine::Fields& f) {
    f.Field("xRotationSpeed", xRotationSpeed);
    f.Field("yRotationSpeed", yRotationSpeed);
    f.Field("zRotationSpeed", zRotationSpeed);
}

void SimpleRotator::SpinOwnAxes(Engine::Transform& t, float x, float y, float z) {
    // An axis with no turn is skipped, so a value set elsewhere is not even rewrapped.
    if (x != 0) t.localTilt.x = Wrapped(t.localTilt.x + x);
    if (y != 0) t.localTilt.y = Wrapped(t.localTilt.y + y);
    if (z != 0) t.localRotation = Wrapped(t.localRotation + z);
}

void SimpleRotator::Update() {
    const float dt = Engine::Time::deltaTime();
    SpinOwnAxes(transform(), xRotationSpeed * dt, yRotationSpeed * dt, zRotationSpeed * dt);
}

} // namespace Orvane
