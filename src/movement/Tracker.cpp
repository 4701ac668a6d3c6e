/*
 * Measures the way to a target that subclasses may look up in their own manner. The virtual
 * getters are asked on every update, and the results feed the flag whose change to true raises
 * OnReachingTarget.
 */
#include "movement/Tracker.h"

#include "platform/scene/GameObject.h"

#include <limits>

namespace Orvane {

void Tracker::Awake() {
    changingIsWithinTargetThresholdBool.OnChangeToTrue.Subscribe(
        Action::Bind<&Tracker::RaiseOnReachingTarget>(this));
    ResetTargetCoordinates();
}

void Tracker::OnEnable() {
    ResetTargetCoordinates();
}

void Tracker::OnDisable() {
    ResetTargetCoordinates();
}

void Tracker::Update() {
    UpdateTargetCoordinates();
}

void Tracker::ResetTargetCoordinates() {
    TargetPosition = {};
    VectorToTarget = {};
    // Infinity keeps the target out of reach until a real distance is measured; clearing the flag
    // also rearms the announcement.
    distanceToTarget = std::numeric_limits<float>::infinity();
    changingIsWithinTargetThresholdBool.SetCurrentValue(false);
}

void Tracker::UpdateTargetCoordinates() {
    Engine::GameObject* target = TargetTransform();
    if (!target) return;
    // A target object that exists but does not count as found, such as a dead player's ship,
    // clears the coordinates.
    if (!IsTargetFound()) {
        ResetTargetCoordinates();
        return;
    }
    Engine::Vector3 t = target->transform.position();
    Engine::Vector3 own = transform().position();
    TargetPosition = {t.x, t.y};
    VectorToTarget = TargetPosition - Engine::Vector2{own.x, own.y};
    distanceToTarget = VectorToTarget.Magnitude();
    changingIsWithinTargetThresholdBool.SetCurrentValue(distanceToTarget <= TargetThreshold);
}

} // namespace Orvane
