/*
 * Flies by distance instead of time: Move advances distanceTraveled and reads the position from
 * the sampled path, while FindCurrentDirection reads the tangent at the same measure. The path has
 * to be sampled before either is used, which Awake does for content and SetCurvePath for code.
 */
#include "movement/CurveMover.h"

#include "agents/Enemy.h"
#include "backgrounds/Treadmill.h"
#include "platform/base/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "pools/EnemyPool.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(CurveMover);

void CurveMover::Reflect(Engine::Fields& f) {
    MoverRotatableOnZ::Reflect(f);
    f.Field("CurvePath", curvePath);
    // Checked only while loading, and only for the key's presence; a path that is present but too
    // short is handled in Move.
    if (f.Loading() && !f.Find("CurvePath"))
        f.Fail("a curve mover needs a CurvePath with its control points");
}

void CurveMover::Awake() {
    MoverRotatableOnZ::Awake();
    if (!curvePath.ControlPoints.empty()) curvePath.PrepareCurvePoints();
}

void CurveMover::OnDisable() {
    MoverRotatableOnZ::OnDisable();
    distanceTraveled = 0;
}

void CurveMover::SetCurvePath(Path path) {
    curvePath = std::move(path);
    curvePath.PrepareCurvePoints();
    distanceTraveled = 0;
}

Engine::Vector2 CurveMover::StartPosition() const {
    return curvePath.ControlPoints.empty() ? Engine::Vector2{} : curvePath.ControlPoints.front();
}

void CurveMover::FindCurrentDirection() {
    if (curvePath.LastCurvePoint() < 1) {
        CurrentDirection = {};
        return;
    }
    CurrentDirection = curvePath.FindTangent(distanceTraveled);
}

void CurveMover::Move() {
    // Cleared first so that both early returns report no movement for the frame.
    DisplacementInLastFrame = {};
    if (curvePath.LastCurvePoint() < 1) {
        // A template without a path cannot fly; it leaves play rather than hold up the level's end.
        if (!isMissingPathReported)
            Engine::Log::Write("CurveMover: " + gameObject().Name() + " has no curve path to fly along.");
        // Not reset on disable, so a pooled copy logs this once, not on every spawn.
        isMissingPathReported = true;
        DespawnAtPathEnd();
        return;
    }
    // The difficulty factor is in CurrentSpeed; the treadmill's factor slows or speeds the whole scroll.
    const Treadmill* treadmill = Treadmill::Instance();
    const float factor = treadmill ? treadmill->SpeedMultiplier() : 1.0f;
    const float dt = Engine::Time::deltaTime();
    // At speed 4, factor 0.5 and a frame of 0.02 seconds this adds 0.04 units.
    distanceTraveled += CurrentSpeed() * factor * dt;
    if (distanceTraveled > curvePath.Length()) {
        distanceTraveled = 0;
        DespawnAtPathEnd();
        return;
    }
    // The displacement is a straight step along the tangent, but the position comes from the path
    // itself, so the object doesn't drift off the curve.
    DisplacementInLastFrame = CurrentDirection * (CurrentSpeed() * factor * dt);
    Engine::Vector2 p = curvePath.FindPosition(distanceTraveled);
    transform().SetPosition({p.x, p.y, ZPos});
}

// Prefers the enemy's own despawn, then the pool, and merely deactivates the object when neither
// exists.
void CurveMover::DespawnAtPathEnd() {
    if (Enemy* enemy = gameObject().GetComponent<Enemy>()) {
        enemy->Despawn();
        return;
    }
    if (EnemyPool* pool = EnemyPool::Instance()) {
        pool->Despawn(gameObject());
        return;
    }
    gameObject().SetActive(false);
}

} // namespace Orvane
