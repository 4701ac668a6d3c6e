/*
 * Moves an object along a line by tracking one number, the distance travelled, and rebuilding the
 * position from it each frame. Start point and direction are read once in Awake, so later changes
 * to directionOption have no effect.
 */
#include "movement/RepeaterMover.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(RepeaterMover);

void RepeaterMover::Reflect(Engine::Fields& f) {
    f.Field("speed", speed);
    f.Field("directionOption", directionOption);
    f.Field("repeatDistance", repeatDistance);
}

void RepeaterMover::Awake() {
    startPosition = transform().position();
    Engine::Vector2 d = Directions::EightDirectionToVector2(directionOption);
    direction = {d.x, d.y, 0};
    distanceFromStartPosition = 0;
}

void RepeaterMover::Update() {
    distanceFromStartPosition += speed * Engine::Time::deltaTime();
    // Computed from the start rather than added to the current position, so rounding errors do not
    // build up in the position and the jump back lands exactly.
    transform().SetPosition(startPosition + direction * distanceFromStartPosition);
    // Drawn once past the end, back at the start on the next frame.
    if (distanceFromStartPosition > repeatDistance) distanceFromStartPosition = 0;
}

} // namespace Orvane
