// Effects that go with weapons and munitions: a muzzle flash when a weapon fires (WeaponFireFX), an impact
// where a munition hits or ends (MunitionHitFX), an impact where a weapon's particle hits (ParticleHitFX).
// Each sits next to what it decorates, binds itself to that component's event when it is created, and
// takes a copy of its effect from the effect pool on every raise: placed, turned and scaled, then left to
// remove itself. Without an effect pool nothing is shown and the weapons work as before.
#pragma once
#include "audio/VolumetricAC.h"
#include "core/CoreDelegate.h"
#include "platform/base/Math.h"
#include "platform/content/Assets.h"
#include "platform/scene/Component.h"

namespace Orvane {

class Munition;
class Weapon;
class WeaponParticle;

class ArmamentFX : public Engine::Component {
public:
    void Reflect(Engine::Fields& f) override;
    void Awake() override;

    const Engine::PrefabRef& FxGo() const { return fxGo; }
    Engine::Vector3 ModifiedScale() const { return modifiedScale; }

    virtual void Spawn(const EventArgs* args) = 0;

protected:
    virtual void CacheArmamentAndBindMethods() = 0;
    void CacheScale();
    // A copy from the pool, or null when none is handed out (the caller logs) or there is no pool.
    Engine::GameObject* TakeCopy() const;

    Engine::PrefabRef fxGo;
    Engine::Vector3 modifyScale{1, 1, 1};
    Engine::Vector3 offsetPosition{};
    Engine::Vector3 originalScale{1, 1, 1};
    Engine::Vector3 modifiedScale{1, 1, 1};
    Engine::Vector3 newRotation{};
};

class WeaponFireFX : public ArmamentFX {
    ENGINE_COMPONENT(WeaponFireFX)
public:
    void Reflect(Engine::Fields& f) override;
    void Spawn(const EventArgs* args) override;
    bool IsFXConstrainedToWeapon() const { return isFXConstrainedToWeapon; }

protected:
    void CacheArmamentAndBindMethods() override;

private:
    bool isFXConstrainedToWeapon = false;
    Engine::Ref<Weapon> weapon;
};

class MunitionHitFX : public ArmamentFX {
    ENGINE_COMPONENT(MunitionHitFX)
public:
    void Reflect(Engine::Fields& f) override;
    void Spawn(const EventArgs* args) override;
    void PlaySFX(const EventArgs* args);

protected:
    void CacheArmamentAndBindMethods() override;

private:
    VolumetricAC hitSFX;
    Engine::Ref<Munition> munition;
};

class ParticleHitFX : public ArmamentFX {
    ENGINE_COMPONENT(ParticleHitFX)
public:
    void Reflect(Engine::Fields& f) override;
    void Spawn(const EventArgs* args) override;
    void PlaySFX(const EventArgs* args);

protected:
    void CacheArmamentAndBindMethods() override;

private:
    bool isUsingHitAngleRotation = false;
    float angleOffest = 0;
    VolumetricAC hitSFX;
    Engine::Ref<WeaponParticle> weaponParticle;
};

} // namespace Orvane
