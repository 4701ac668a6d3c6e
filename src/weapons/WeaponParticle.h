// A weapon that fires particles of the particle system on its own object instead of pooled munitions:
// cheap, numerous shots that may wiggle, spin and leave trails, die at their first hit and hurt the agent
// they touch. The weapon emits every particle itself (the system's own emission is off), so cadence,
// spread and sound follow the weapon base like a munition weapon's.
//
// Agents list their particle weapons and, when they leave play, put a fresh copy in each one's place and
// retire the old one (`Decommision`): it lives on at the top level for `Overtime` seconds so that the
// particles in flight finish their course, then it is put away (deactivated, `IsParked`). The agent takes
// a put-away weapon back (`Recommission`) as the fresh copy the next time, so that leaving play makes no
// new objects once each weapon has its spares.
//
// An agent hit by several particles of one weapon in one step takes the weapon's damage once.
#pragma once
#include "core/CoreDelegate.h"
#include "platform/fx/ParticleSystem.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponParticleStage.h"

#include <span>

namespace Orvane {

class AgentCollidable;

class WeaponParticle : public Weapon {
public:
    // Room for the impact effect and its sound, which bind when the weapon wakes: a copy held back in a
    // pool wakes in play.
    WeaponParticle() { OnParticleHit.Reserve(2); }

    CoreEvent OnStartDestroy;
    CoreEvent OnParticleHit; // ParticleHitArgs

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    virtual int layerToHit() const = 0;
    virtual const WeaponParticleStage* CurrentStage() const { return nullptr; }
    // Every stage the weapon may take in play; the current one alone unless it has a list.
    virtual std::span<const WeaponParticleStage> Stages() const;
    virtual float DamageMultiplier() const = 0;
    virtual float SpeedMultiplier() const = 0;

    // Finds and configures the particle system; safe to call more than once.
    void Initialize();
    void SetToStage(const WeaponParticleStage* stage);
    // Called by the agent once it has detached this weapon: particles in flight finish, then it is put away.
    virtual void Decommision();
    // A put-away weapon made like a fresh copy of `from`, the weapon it takes over from: no particles in
    // flight, the firing clock and the Start hook as on a new copy, and what may change in play copied
    // over (CopyPlayStateOf). Call it while the object is inactive, before it goes back.
    void Recommission(const WeaponParticle& from);
    // A new copy put away at once, as a spare for Recommission.
    void PutAway();

    bool IsInitialized() const { return isInitialized; }
    bool IsDecommissioned() const { return decommissioned; }
    // Retired and put away once its overtime ran out: ready to be recommissioned.
    bool IsParked() const { return parked; }
    Engine::ParticleSystem* PS() const { return ps.Get(); }

    float Damage = 0, Speed = 0, Size = 0, ColliderSize = 1, RotationSpeed = 0, ArcRadius = 0, Distance = 0,
          Overtime = 0;
    bool IsFollowingRotation = false;
    std::string BulletMaterial, FiringSfx, TrailMaterial;
    float SfxVolume = 1, TrailTime = 0, TrailWidth = 0, CurveRange = 0;
    Engine::LifetimeCurve Curve;

protected:
    // Room for the names and wiggle curve of every stage it may take now (and, once found, in its particle
    // system and renderer): made as the stages load and again at the wake, so that taking a stage copies
    // into place instead of allocating, for a copy held back in a pool too, whose first wake is in play.
    void MakeRoomForStages();
    void Fire(Engine::Vector2 agentDirection) override;
    void StartFiringSoundRoutine() override;
    // The agent component a hit object must have to be hurt; logs when it is missing.
    virtual AgentCollidable* FindHitAgent(Engine::GameObject& hit) const = 0;
    virtual void OnParticleCollision(Engine::GameObject& hit,
                                     std::span<const Engine::ParticleCollision> hits);
    void EmitAt(float degrees);
    // Copies the designer-set fields that play changes (a stage chosen by upgrades) from `from`.
    virtual void CopyPlayStateOf(const WeaponParticle& from) { (void)from; }

private:
    Engine::Ref<Engine::ParticleSystem> ps;
    Engine::Ref<Engine::ParticleSystemRenderer> psr;
    bool isInitialized = false;
    bool decommissioned = false;
    bool parked = false;
    double retiredUntil = 0; // game time at which a decommissioned weapon is put away
};

} // namespace Orvane
