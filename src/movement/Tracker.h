// Follows one target and publishes, every frame, where it is, the vector and distance to it, and whether it
// is within reach. Reaching is announced once per approach: the flag only calls back when it changes, so the
// distance must rise above the threshold again before the next announcement.
//
// Kinds differ only in how they find their target (TrackerPlayer, TrackerRandomEnemy). A tracker resets when
// enabled and disabled, so a pooled copy starts each life far from everything with nothing pending.
#pragma once
#include "core/ChangingBool.h"
#include "core/CoreDelegate.h"
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace Orvane {

class Tracker : public Engine::Component {
public:
    // Distance at or below which the target counts as reached.
    static constexpr float TargetThreshold = 0.1f;

    CoreEvent OnReachingTarget;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    virtual bool IsTargetFound() const { return isTargetFound; }
    virtual void SetIsTargetFound(bool value) { isTargetFound = value; }
    virtual Engine::GameObject* TargetTransform() const { return targetTransform.Get(); }
    virtual void SetTargetTransform(Engine::GameObject* target) { targetTransform = target; }

    Engine::Vector2 TargetPosition{};
    Engine::Vector2 VectorToTarget{};
    Engine::Vector2 DirectionToTarget() const { return VectorToTarget.Normalized(); }
    float DistanceToTarget() const { return distanceToTarget; }
    bool IsWithinTargetThreshold() const { return changingIsWithinTargetThresholdBool.CurrentValue(); }

protected:
    void ResetTargetCoordinates();
    void UpdateTargetCoordinates();

private:
    void RaiseOnReachingTarget() { OnReachingTarget.Raise(nullptr); }

    bool isTargetFound = false;
    Engine::Ref<Engine::GameObject> targetTransform;
    float distanceToTarget = 0;
    ChangingBool changingIsWithinTargetThresholdBool;
};

} // namespace Orvane
