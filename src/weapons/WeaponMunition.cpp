/*
 * Copies a stage record into the weapon at wake and turns each permitted shot into one or more
 * munitions. Fire checks the template and the pool, picks the direction, then spawns and
 * initializes one munition per direction of the fan. Firing reads the copied values, so a change
 * to the record shows only after the next SetToStage.
 */
#include "weapons/WeaponMunition.h"

#include "movement/Math2D.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/content/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "weapons/Munition.h"

namespace Orvane {

void WeaponMunition::Reflect(Engine::Fields& f) {
    f.Field("isUsingNestedRotation", isUsingNestedRotation);
    f.Field("isUsingInputRotation", isUsingInputRotation);
    f.Field("inputRotation", inputRotation);
    f.Field("isUsingOverrideDirection", isUsingOverrideDirection);
    f.Field("overrideDirection", overrideDirection);
}

void WeaponMunition::Awake() {
    Weapon::Awake();
    SetToStage(CurrentStage());
}

void WeaponMunition::OnEnable() {
    // A copy that left play during a cool-down must not come back silenced.
    isInFiringSfxCooldown = false;
}

void WeaponMunition::MakeRoomForStage(const WeaponMunitionStage& stage) {
    // Called once per stage, this leaves capacity for the longest clip, as a smaller request does
    // not shrink the string.
    firingSFX.clip.reserve(stage.FiringSFX.clip.size());
}

void WeaponMunition::SetToStage(const WeaponMunitionStage* stage) {
    if (!stage) {
        // The values already held stay in force; a weapon that never took a stage keeps rate 0, so
        // FireWhenPossible turns every request away.
        Engine::Log::Write(
            "WeaponMunition: Trying to set a munition weapon stage, but that stage seems to be null.");
        return;
    }
    rate = stage->Rate;
    munitionTemplate = stage->MunitionTemplate;
    munitionScale = stage->MunitionScale;
    firingSFX = stage->FiringSFX;
    SfxCoolDownTime = stage->FiringSfxCoolDownTime;
    scatterAngle = stage->ScatterAngle;
    BulletsNumber = stage->BulletsNumber;
    ArcAngleSpread = stage->ArcAngleSpread;
}

Engine::Vector2 WeaponMunition::SpreadDirection(Engine::Vector2 direction, int index, int count, float arc) {
    // A single shot has no fan, and count - 1 below would be zero.
    if (count <= 1) return direction;
    float a = Math2D::VectorToDegree(direction);
    // Both outer shots lie on the edges of the arc: with a = 270, arc = 30 and count = 3 the
    // angles are 255, 270 and 285.
    return Math2D::DegreeToVector2(a - arc * 0.5f +
                                   static_cast<float>(index) * arc / static_cast<float>(count - 1));
}

void WeaponMunition::Fire(Engine::Vector2 agentDirection) {
    if (!munitionTemplate) {
        Engine::Log::Write("WeaponMunition: the weapon on " + gameObject().Name() +
                           " has no munition template to fire.");
        return;
    }
    if (!CanFindMunitionPool()) return;
    Engine::Vector2 d = isUsingOverrideDirection ? overrideDirection : agentDirection;
    // A count of zero still fires one munition, straight along the direction.
    if (BulletsNumber <= 1) {
        InitializeMunition(SpawnMunition(), d);
        return;
    }
    for (int i = 0; i < BulletsNumber; ++i)
        InitializeMunition(SpawnMunition(), SpreadDirection(d, i, BulletsNumber, ArcAngleSpread));
}

void WeaponMunition::InitializeMunition(Engine::GameObject* munitionObject, Engine::Vector2 emitDirection) {
    // The pool has already said why it handed out nothing; that direction is skipped.
    if (!munitionObject) return;
    munitionObject->transform.localScale = munitionScale;
    float r = 0;
    if (isUsingInputRotation) {
        Engine::GameObject* source = inputRotation.Get();
        r = source ? source->transform.localRotation : 0;
    } else {
        r = isUsingNestedRotation ? transform().rotation() : transform().localRotation;
    }
    // Drawn anew for each munition, so the shots of one fan scatter independently: an angle of 5
    // adds between -5 and 5. Only the rotation is changed here; emitDirection is handed on as it
    // came.
    if (scatterAngle != 0) r += Engine::Random::Range(-scatterAngle, scatterAngle);
    Munition* munition = munitionObject->GetComponent<Munition>();
    if (!munition) {
        Engine::Log::Write("WeaponMunition: the munition " + munitionObject->Name() +
                           " has no munition component.");
        return;
    }
    // An override direction discards the rotation and the scatter worked out above, so the
    // munition gets rotation 0.
    if (isUsingOverrideDirection) r = 0;
    munition->Initialize(transform().position(), r, emitDirection);
}

void WeaponMunition::StartFiringSoundRoutine() {
    PlayFiringSound(firingSFX.clip, firingSFX.volume);
}

} // namespace Orvane
