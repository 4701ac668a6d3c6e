/*
 * Turns the mount once per frame, in one of two ways. Without aiming it follows a fixed motion, a
 * sine sweep when an arc is set and a steady spin otherwise; with aiming it closes in on the ship
 * by at most one frame's share of the turn rate. The sweep reads a clock that OnEnable sets back
 * to zero together with the local rotation.
 */
#include "agents/BossGunMount.h"

#include "agents/Player.h"
#include "level/Level.h"
#include "movement/FacingDirections.h"
#include "movement/Math2D.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>

namespace Orvane {

ENGINE_REGISTER_COMPONENT(BossGunMount);

void BossGunMount::Reflect(Engine::Fields& f) {
    f.Field("isAimingAtPlayer", isAimingAtPlayer);
    f.Field("turnSpeed", turnSpeed);
    f.Field("spinSpeed", spinSpeed);
    f.Field("sweepArc", sweepArc);
    f.Field("sweepPeriod", sweepPeriod);
    // The sweep divides by the period, so a loaded value of zero or less becomes 1.
    if (f.Loading() && sweepPeriod <= 0) sweepPeriod = 1;
}

void BossGunMount::OnEnable() {
    time = 0;
    transform().localRotation = 0;
}

void BossGunMount::Update() {
    const float dt = Engine::Time::deltaTime();
    time += dt;
    Engine::Transform& t = transform();
    if (!isAimingAtPlayer) {
        // The arc is the full width: with an arc of 90 and a period of 4, the turn is 45 at one
        // second and -45 at three.
        if (sweepArc > 0)
            t.localRotation = 0.5f * sweepArc * std::sin(6.2831853f * time / sweepPeriod);
        else
            t.Rotate(spinSpeed * dt);
        return;
    }
    const Level* level = Level::Instance();
    const Player* ship = level ? level->PlayerComp() : nullptr;
    if (!ship || !ship->gameObject().activeInHierarchy()) return;
    const Engine::Vector3 from = t.position();
    const Engine::Vector3 to = ship->gameObject().transform.position();
    const Engine::Vector2 d{to.x - from.x, to.y - from.y};
    // Closer than 0.001 units there is no usable direction, so the gun keeps its turn.
    if (d.x * d.x + d.y * d.y < 1e-6f) return;
    // A turn of 0 fires the way enemies face: down in vertical levels, to the left in horizontal ones.
    const Engine::Vector2 facing = FacingDirections::NonPlayer();
    const float rest =
        facing.x * facing.x + facing.y * facing.y > 0 ? Math2D::VectorToDegree(facing) : -90.0f;
    const float wanted = Math2D::VectorToDegree(d) - rest;
    // The remainder lies between -180 and 180, which picks the shorter way round: wanted 170 from
    // a turn of -170 gives 340, hence -20.
    float delta = std::remainder(wanted - t.rotation(), 360.0f);
    const float step = turnSpeed * dt;
    delta = std::clamp(delta, -step, step);
    t.Rotate(delta);
}

} // namespace Orvane
