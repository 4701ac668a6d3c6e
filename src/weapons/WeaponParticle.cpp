/*
 * Fires by emitting particles from a particle system and turns that system's collision callbacks
 * into damage. Initialize finds and hooks up the system, SetToStage copies a stage into the
 * weapon's fields and the system, and Fire emits from those fields. Retirement runs through
 * decommissioned, retiredUntil and parked: Decommision asks for a timed deactivation, OnDisable
 * marks the weapon parked once that time is reached, and Recommission clears the flags for reuse.
 */
#include "weapons/WeaponParticle.h"

#include "agents/AgentCollidable.h"
#include "core/EventArgs.h"
#include "core/ProjectConstants.h"
#include "movement/Math2D.h"
#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace Orvane {

void WeaponParticle::Awake() {
    Weapon::Awake();
    Initialize();
    // Comes after Initialize, which finds the system and renderer whose buffers are enlarged as
    // well.
    MakeRoomForStages();
}

void WeaponParticle::MakeRoomForStages() {
    Engine::ParticleSystem* system = ps.Get();
    Engine::ParticleSystemRenderer* r = psr.Get();
    for (const WeaponParticleStage& stage : Stages()) {
        BulletMaterial.reserve(stage.BulletMaterial.size());
        FiringSfx.reserve(stage.FiringSFX.size());
        TrailMaterial.reserve(stage.TrailMaterial.size());
        Curve.keys.reserve(stage.Curve.keys.size());
        if (system) system->velocityOverLifetimeX.keys.reserve(stage.Curve.keys.size());
        if (r) {
            r->sprite.reserve(stage.BulletMaterial.size());
            r->trailSprite.reserve(stage.TrailMaterial.size());
        }
    }
}

std::span<const WeaponParticleStage> WeaponParticle::Stages() const {
    const WeaponParticleStage* stage = CurrentStage();
    // The current stage is viewed as a list of one without a copy, so the span is valid only as
    // long as that stage.
    return stage ? std::span<const WeaponParticleStage>(stage, 1) : std::span<const WeaponParticleStage>();
}

void WeaponParticle::Start() {
    Initialize();
    SetToStage(CurrentStage());
}

// If Decommision ran at 10.0 with an Overtime of 2, being disabled at 11.0 does not park the
// weapon, while being disabled at 12.0 or later does.
void WeaponParticle::OnDisable() {
    // Put away by the timed deactivation Decommision asked for (not merely switched off early).
    if (decommissioned && Engine::Time::time() >= retiredUntil) parked = true;
}

void WeaponParticle::OnDestroy() {
    // The particle system may outlive this component; it must not call back into it.
    if (Engine::ParticleSystem* system = ps.Get()) system->onCollision = nullptr;
}

void WeaponParticle::Initialize() {
    // The flag is set only at the very end, so a weapon without a particle system tries again, and
    // logs again, at each call.
    if (isInitialized) return;
    if (!ps) ps = GetComponent<Engine::ParticleSystem>();
    if (!psr) psr = GetComponent<Engine::ParticleSystemRenderer>();
    Engine::ParticleSystem* system = ps.Get();
    if (!system) {
        Engine::Log::Write("WeaponParticle: the weapon on " + gameObject().Name() +
                           " has no particle system to fire with.");
        return;
    }
    // Particles fly in the world and die at their first hit, on the target's layer or the destroyer field.
    system->collisionEnabled = true;
    system->collisionMask =
        Engine::LayerBit(layerToHit()) | Engine::LayerBit(ProjectLayers::ParticleDestroyer);
    system->emissionEnabled = false;
    system->onCollision = [this](Engine::GameObject& hit, std::span<const Engine::ParticleCollision> hits) {
        OnParticleCollision(hit, hits);
    };
    isInitialized = true;
}

void WeaponParticle::SetToStage(const WeaponParticleStage* stage) {
    if (!stage) return;
    Initialize();
    rate = stage->Rate;
    // The damage and speed factors are multiplied in when the stage is taken. A later change of
    // either reaches the weapon only at the next SetToStage.
    Damage = stage->Damage * DamageMultiplier();
    Size = stage->Size;
    ColliderSize = stage->ColliderSize;
    Speed = stage->Speed * SpeedMultiplier();
    RotationSpeed = stage->RotationSpeed;
    BulletsNumber = stage->BulletsNumber;
    ArcAngleSpread = stage->ArcAngleSpread;
    ArcRadius = stage->ArcRadius;
    Distance = stage->Distance;
    Overtime = stage->Overtime;
    IsFollowingRotation = stage->IsFollowingRotation;
    BulletMaterial = stage->BulletMaterial;
    FiringSfx = stage->FiringSFX;
    SfxVolume = stage->SfxVolume;
    SfxCoolDownTime = stage->SfxCoolDownTime;
    TrailMaterial = stage->TrailMaterial;
    TrailTime = stage->TrailTime;
    TrailWidth = stage->TrailWidth;
    Curve = stage->Curve;
    CurveRange = stage->CurveRange;

    Engine::ParticleSystem* system = ps.Get();
    // The weapon's own fields are filled by now even when there is no system to configure.
    if (!system) return;
    system->rotationSpeed = RotationSpeed;
    system->colliderRadiusScale = ColliderSize;
    system->startSize = Size;
    system->velocityOverLifetimeX = Curve;
    system->velocityOverLifetimeXScale = CurveRange;
    // Trails have no switch of their own in the stage: naming a trail material turns them on.
    system->trailsEnabled = !TrailMaterial.empty();
    system->trailTime = TrailTime;
    system->trailWidth = TrailWidth;
    system->trailWidthOverTrail = Engine::LifetimeCurve{};
    if (Engine::ParticleSystemRenderer* r = psr.Get()) {
        // An empty name leaves the renderer's present sprite alone, so a stage may rely on the one
        // already set.
        if (!BulletMaterial.empty()) r->sprite = BulletMaterial;
        if (!TrailMaterial.empty()) r->trailSprite = TrailMaterial;
    }
}

void WeaponParticle::Fire(Engine::Vector2 agentDirection) {
    if (!gameObject().activeInHierarchy() || !ps) return;
    const float a = Math2D::VectorToDegree(agentDirection);
    const float z = transform().localRotation;
    // One shot or none goes straight ahead, which also keeps n - 1 below from being zero. For a =
    // 270, z = 0, s = 30 and n = 3 the loop emits at 285, 270 and 255.
    if (BulletsNumber <= 1) {
        EmitAt(a + z);
        return;
    }
    const float s = ArcAngleSpread;
    const int n = BulletsNumber;
    // Counter-clockwise edge of the fan first.
    for (int i = 0; i < n; ++i)
        EmitAt(a + s * 0.5f + z - float(i) * s / float(n - 1));
}

void WeaponParticle::EmitAt(float degrees) {
    Engine::ParticleSystem* system = ps.Get();
    const Engine::Vector2 u = Engine::Vector2::FromAngle(degrees);
    Engine::EmitParams p;
    // Particles start on a circle of ArcRadius around the weapon, already moved out along their
    // flight direction.
    p.position = transform().position().xy() + u * ArcRadius;
    p.velocity = u * Speed;
    p.size = Size;
    // The range is kept through the lifetime: a Distance of 10 at Speed 5 lives 2 seconds. If
    // either is zero or negative, the lifetime stays at the default of EmitParams.
    if (Distance > 0 && Speed > 0) p.lifetime = Distance / Speed;
    if (IsFollowingRotation) p.rotation = degrees - 90.0f; // a particle drawn pointing up faces its flight
    system->Emit(p);
}

void WeaponParticle::StartFiringSoundRoutine() {
    PlayFiringSound(FiringSfx, SfxVolume);
}

void WeaponParticle::OnParticleCollision(Engine::GameObject& hit,
                                         std::span<const Engine::ParticleCollision> hits) {
    if (hits.empty()) return;
    // The last contact stands for the whole group, so each call raises one hit event and deals
    // damage at most once.
    const Engine::ParticleCollision& last = hits.back();
    const Engine::Vector3 at{last.intersection.x, last.intersection.y, transform().position().z};
    {
        // The arguments live on the stack, so a listener must not keep the pointer after Raise
        // returns.
        ParticleHitArgs args(Math2D::VectorToDegree(last.normal), at, &hit);
        OnParticleHit.Raise(&args);
    }
    // Hits on the destroyer layer raise the event above too, but stop here without damage.
    if (hit.Layer() != layerToHit()) return;
    if (AgentCollidable* agent = FindHitAgent(hit)) agent->TakeHit(Damage);
}

void WeaponParticle::Decommision() {
    // The flags and the deadline are written before the event and the deactivation, because
    // OnDisable decides from them whether to park.
    decommissioned = true;
    parked = false;
    retiredUntil = Engine::Time::time() + std::max(Overtime, 0.0f);
    OnStartDestroy.Raise(nullptr);
    Engine::World::DeactivateAfter(&gameObject(), Overtime);
}

void WeaponParticle::PutAway() {
    // Its stage once, so that its text fields already hold their sprites and sounds when it is taken back
    // (Start sets the stage again then).
    SetToStage(CurrentStage());
    decommissioned = true;
    retiredUntil = Engine::Time::time();
    gameObject().SetActive(false);
    // Read from the object itself, so that parking does not depend on OnDisable having run.
    parked = !gameObject().activeSelf();
}

void WeaponParticle::Recommission(const WeaponParticle& from) {
    decommissioned = false;
    parked = false;
    CopyPlayStateOf(from);
    // The sprites a stage leaves as they were when it names none.
    Engine::ParticleSystemRenderer* mine = psr.Get();
    const Engine::ParticleSystemRenderer* theirs = from.psr.Get();
    if (mine && theirs) {
        mine->sprite = theirs->sprite;
        mine->trailSprite = theirs->trailSprite;
    }
    if (Engine::ParticleSystem* system = ps.Get()) system->Recycle();
    isInFiringSfxCooldown = false;
    waitTime = 0;
    // Names the base version on purpose: it resets the rate factor to 1 and the firing clock to
    // now, without the particle setup of WeaponParticle::Awake.
    Weapon::Awake();
    // Lets Start run again, which applies the stage chosen by the state copied above.
    Engine::World::ForgetStarted(gameObject());
}

} // namespace Orvane
