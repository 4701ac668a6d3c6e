/*
 * Stores an offset from a target and reapplies it in LateUpdate, after the frame's Update calls.
 */
#include "movement/ConstrainedPoint.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(ConstrainedPoint);

void ConstrainedPoint::Reflect(Engine::Fields& f) {
    f.Field("Target", Target);
    f.Field("SnapToTargetPosition", SnapToTargetPosition);
    f.Field("DisplacementFromTarget", DisplacementFromTarget);
}

void ConstrainedPoint::Awake() {
    Engine::GameObject* target = Target.Get();
    if (!target) return;
    // An object at (3,1) with its target at (1,1) stores (2,0). This replaces any displacement
    // loaded from content; without a target the loaded value stays.
    DisplacementFromTarget =
        SnapToTargetPosition ? Engine::Vector3{} : transform().position() - target->transform.position();
}

void ConstrainedPoint::LateUpdate() {
    Follow();
}

void ConstrainedPoint::Follow() {
    if (Engine::GameObject* target = Target.Get())
        transform().SetPosition(target->transform.position() + DisplacementFromTarget);
}

void ConstrainedPoint::OnDisable() {
    Target = nullptr;
}

} // namespace Orvane
