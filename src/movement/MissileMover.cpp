#include "movement/MissileMover.h"

#include "core/ProjectConstants.h"
#include "movement/Math2D.h"
#include "platform/content/Fields.h"
#include "platform/time/Time.h"

namespace Orvane {

void MissileMover::Reflect(Engine::Fields& f) {
    MoverTracking::Reflect(f);
    f.Field("TurnSpeed", TurnSpeed);
}

void MissileMover::SetFiringRotation(float degrees) {
    currentVector = Math2D::DegreeToVector2(degrees + EmitAngle());
    CurrentDirection = currentVector;
}

float MissileMover::EmitAngle() const {
    return Math2D::VectorToDegree(emitDirection);
}

void MissileMover::FindCurrentDirection() {
    Tracker* t = tracker.Get();
    if (t && t->IsTargetFound()) {
        Engine::Vector2 toTarget = t->DirectionToTarget();
        // Right after a reset the tracker knows no direction yet; turning toward nothing would shrink the
        // heading to zero and leave the missile hanging in place.
        if (!Directions::IsZero(toTarget)) {
            float step = Engine::Clamp(
                TurnSpeed * ProjectConstants::TurnSpeedFactor * Engine::Time::deltaTime(), 0, 1);
            currentVector = currentVector + (toTarget - currentVector) * step;
        }
    }
    CurrentDirection = currentVector.Normalized();
}

} // namespace Orvane
