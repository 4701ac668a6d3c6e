/*
 * Switches between drift and pull on isWithinMagnetRadius, which is refreshed after the base
 * update and selects both speed and heading. Derived movers change the drift by overriding
 * DriftDirection.
 */
#include "movement/MagnetMover.h"

#include "movement/FacingDirections.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(MagnetMover);

void MagnetMover::Reflect(Engine::Fields& f) {
    MoverTracking::Reflect(f);
    f.Field("magnetSpeed", magnetSpeed);
    f.Field("magnetRadius", magnetRadius);
}

void MagnetMover::Update() {
    MoverTracking::Update();
    UpdateSpeedAndIfIsWithinMagentRadius();
}

void MagnetMover::UpdateSpeedAndIfIsWithinMagentRadius() {
    Tracker* t = tracker.Get();
    if (!t || !t->IsTargetFound()) {
        isWithinMagnetRadius = false;
        return;
    }
    // A distance equal to the radius counts as within. While a target exists the speed is set on
    // each update, so leaving the radius restores the normal speed.
    isWithinMagnetRadius = t->DistanceToTarget() <= magnetRadius;
    SetCurrentSpeed(isWithinMagnetRadius ? magnetSpeed : speed);
}

void MagnetMover::FindCurrentDirection() {
    Tracker* t = tracker.Get();
    // The target is tested again because it may have gone since the flag was set.
    CurrentDirection =
        t && t->IsTargetFound() && isWithinMagnetRadius ? t->DirectionToTarget() : DriftDirection();
}

Engine::Vector2 MagnetMover::DriftDirection() const {
    return FacingDirections::NonPlayer();
}

} // namespace Orvane
