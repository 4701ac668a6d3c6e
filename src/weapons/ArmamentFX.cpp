/*
 * Shows pooled effects when weapons, munitions and weapon particles raise their events. The base
 * Awake lets the subclass find its component and subscribe, then works out the scale. Each later
 * raise reaches Spawn, which takes a copy from the pool and writes its position, rotation and
 * scale. The subclasses differ in the event they bind and in the source of the position: the
 * weapon, the munition or the hit arguments. The two impact effects can also play a sound through
 * a second subscription.
 */
#include "weapons/ArmamentFX.h"

#include "audio/SfxSource.h"
#include "core/EventArgs.h"
#include "movement/ConstrainedPoint.h"
#include "platform/base/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/scene/GameObject.h"
#include "pools/FXPool.h"
#include "weapons/Munition.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponParticle.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(WeaponFireFX);
ENGINE_REGISTER_COMPONENT(MunitionHitFX);
ENGINE_REGISTER_COMPONENT(ParticleHitFX);

namespace {
// The template's own local scale, as its root JSON gives it (a number scales x and y).
Engine::Vector3 TemplateScale(const Engine::PrefabRef& prefab) {
    if (!prefab) return {1, 1, 1};
    const nlohmann::json& root = prefab->root;
    auto it = root.find("scale");
    if (it == root.end()) return {1, 1, 1};
    // A plain 2 gives {2, 2, 1}; z stays at 1.
    if (it->is_number()) return {it->get<float>(), it->get<float>(), 1};
    // [2, 3] gives {2, 3, 1} and a third entry replaces the 1. An array with fewer than two
    // entries falls through to the unit scale.
    if (it->is_array() && it->size() >= 2)
        return {(*it)[0].get<float>(), (*it)[1].get<float>(), it->size() > 2 ? (*it)[2].get<float>() : 1.0f};
    return {1, 1, 1};
}

// Does nothing when the sound has no clip or there is no sound source to play it.
void PlayHitSound(const VolumetricAC& sound) {
    if (!sound.AC()) return;
    if (SfxSource* source = SfxSource::Instance()) source->PlayClip(sound.AC(), sound.Volume());
}
} // namespace

void ArmamentFX::Reflect(Engine::Fields& f) {
    f.Field("fxGo", fxGo);
    f.Field("modifyScale", modifyScale);
    f.Field("offsetPosition", offsetPosition);
    f.Field("newRotation", newRotation);
}

void ArmamentFX::Awake() {
    CacheArmamentAndBindMethods();
    CacheScale();
}

// Works from the template and not from a spawned copy, so a reused copy gets the same scale each
// time instead of growing with every use: a template scale of 2 with a modifier of 1.5 gives 3 on
// each spawn.
void ArmamentFX::CacheScale() {
    originalScale = TemplateScale(fxGo);
    modifiedScale = {originalScale.x * modifyScale.x, originalScale.y * modifyScale.y,
                     originalScale.z * modifyScale.z};
}

// The pool finds the effect by its template's name, so an unset template gives null just as a
// missing pool does.
Engine::GameObject* ArmamentFX::TakeCopy() const {
    FXPool* pool = FXPool::Instance();
    return pool && fxGo ? pool->Spawn(fxGo.Name()) : nullptr;
}

// ---- muzzle flash ----

void WeaponFireFX::Reflect(Engine::Fields& f) {
    ArmamentFX::Reflect(f);
    f.Field("isFXConstrainedToWeapon", isFXConstrainedToWeapon);
}

void WeaponFireFX::CacheArmamentAndBindMethods() {
    weapon = GetComponent<Weapon>();
    if (!weapon) {
        Engine::Log::Write(
            "WeaponFireFX: weapon fire fx needs to be added to a weapon, please make sure that you "
            "have a weapon component.");
        return;
    }
    weapon->OnFire.Subscribe(CoreDelegate::Bind<&WeaponFireFX::Spawn>(this));
}

void WeaponFireFX::Spawn(const EventArgs*) {
    Weapon* w = weapon.Get();
    // A missing pool ends here without a message; the log below is left for the case where a pool
    // exists but no copy came back.
    if (!w || !FXPool::Instance()) return;
    Engine::GameObject* fx = TakeCopy();
    if (!fx) {
        Engine::Log::Write("WeaponFireFX: unable to spawn weapon fire fx go from FX pool.");
        return;
    }
    fx->transform.SetPosition(w->transform().position() + offsetPosition);
    // The local rotation is a single angle, so x and y of newRotation have no effect.
    fx->transform.localRotation = newRotation.z;
    fx->transform.localScale = modifiedScale;
    if (!isFXConstrainedToWeapon) return;
    ConstrainedPoint* point = fx->GetComponent<ConstrainedPoint>();
    // A copy that was constrained on an earlier spawn may still carry the component, so one is
    // added only when none is found. Offset and target are then written again, as the last user
    // may have been another weapon.
    if (!point) point = fx->AddComponent<ConstrainedPoint>();
    point->DisplacementFromTarget = offsetPosition;
    point->Target = &w->gameObject();
}

// ---- munition impact ----

void MunitionHitFX::Reflect(Engine::Fields& f) {
    ArmamentFX::Reflect(f);
    f.Field("hitSFX", hitSFX);
}

void MunitionHitFX::CacheArmamentAndBindMethods() {
    munition = GetComponent<Munition>();
    if (!munition) {
        Engine::Log::Write(
            "MunitionHitFX: munition hit fx needs to be added to a munition, please make sure that "
            "you have a munition component.");
        return;
    }
    munition->OnHit.Subscribe(CoreDelegate::Bind<&MunitionHitFX::Spawn>(this));
    // Subscribed only if a clip is set by the time this wakes. Together with Spawn this fills the
    // two places Munition reserves in OnHit. Being separate from Spawn, the sound does not depend
    // on a copy being available.
    if (hitSFX.AC()) munition->OnHit.Subscribe(CoreDelegate::Bind<&MunitionHitFX::PlaySFX>(this));
}

void MunitionHitFX::Spawn(const EventArgs*) {
    Munition* m = munition.Get();
    if (!m || !FXPool::Instance()) return;
    Engine::GameObject* fx = TakeCopy();
    if (!fx) {
        Engine::Log::Write("MunitionHitFX: munition named: " + m->gameObject().Name() +
                           "  was unable to spawn weapon fire fx go from weapon FX pool.");
        return;
    }
    // Munition::Despawn raises OnHit before it gives the object back, so the position read here is
    // still the one where the flight ended.
    fx->transform.SetPosition(m->transform().position() + offsetPosition);
    fx->transform.localRotation = newRotation.z;
    fx->transform.localScale = modifiedScale;
}

void MunitionHitFX::PlaySFX(const EventArgs*) {
    PlayHitSound(hitSFX);
}

// ---- particle impact ----

void ParticleHitFX::Reflect(Engine::Fields& f) {
    ArmamentFX::Reflect(f);
    f.Field("isUsingHitAngleRotation", isUsingHitAngleRotation);
    f.Field("angleOffest", angleOffest);
    f.Field("hitSFX", hitSFX);
}

void ParticleHitFX::CacheArmamentAndBindMethods() {
    weaponParticle = GetComponent<WeaponParticle>();
    if (!weaponParticle) {
        Engine::Log::Write(
            "ParticleHitFX: particle hit fx needs to be added to a particle weapon, please make "
            "sure that you have a particle weapon component.");
        return;
    }
    weaponParticle->OnParticleHit.Subscribe(CoreDelegate::Bind<&ParticleHitFX::Spawn>(this));
    if (hitSFX.AC())
        weaponParticle->OnParticleHit.Subscribe(CoreDelegate::Bind<&ParticleHitFX::PlaySFX>(this));
}

void ParticleHitFX::Spawn(const EventArgs* args) {
    // The position and angle come only with ParticleHitArgs; null or another argument type makes
    // the cast null and nothing is spawned.
    auto* hit = dynamic_cast<const ParticleHitArgs*>(args);
    if (!hit || !FXPool::Instance()) return;
    Engine::GameObject* fx = TakeCopy();
    if (!fx) {
        Engine::Log::Write("ParticleHitFX: unable to spawn weapon fire fx go from weapon FX pool.");
        return;
    }
    fx->transform.SetPosition(hit->HitPosition + offsetPosition);
    // The hit angle goes through SetRotation with the offset added, so a hit at 90 with an offset
    // of -90 gives 0. The fixed angle is written as a local rotation instead.
    if (isUsingHitAngleRotation)
        fx->transform.SetRotation(hit->HitAngle + angleOffest);
    else
        fx->transform.localRotation = newRotation.z;
    fx->transform.localScale = modifiedScale;
}

void ParticleHitFX::PlaySFX(const EventArgs*) {
    PlayHitSound(hitSFX);
}

} // namespace Orvane
