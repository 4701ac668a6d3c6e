#include "movement/MissileMover.h"

#include "core/ProjectConstants.h"
#include "movement/FacingAngles.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(MissileMover);

void MissileMover::OnEnable() {
    CurrentDirection = EmitDirection;
}

float MissileMover::FacingAngle() const {
    return gameObject().Layer() == ProjectLayers::PlayerMunition ? FacingAngles::Player()
                                                                 : FacingAngles::NonPlayer();
}

void MissileMover::FindCurrentDirection() {
    Engine::Vector2 heading = EmitDirection.Rotated(FiringRotation);
    float length = heading.Magnitude();
    CurrentDirection = length > 0 ? heading / length : heading;
}

} // namespace Orvane
