// A weapon that fires pooled munitions: one per direction of a fan, each turned by the weapon's rotation (or
// an input transform's) and an optional random scatter. The stage in force is a copy of one stage record.
//
// A shot allocates nothing: the fan's directions are computed as they are fired and every munition comes
// from the pool of the weapon's side.
#pragma once
#include "weapons/Weapon.h"
#include "weapons/WeaponMunitionStage.h"

namespace Engine {
class Transform;
}

namespace Orvane {

class WeaponMunition : public Weapon {
public:
    void Reflect(Engine::Fields& f) override;
    void Awake() override;
    void OnEnable() override;

    // The stage record in force, or null (logged) when the weapon has none.
    virtual const WeaponMunitionStage* CurrentStage() const = 0;
    // Copies a stage into the weapon; the cadence is left as it is.
    virtual void SetToStage(const WeaponMunitionStage* stage);

    const Engine::PrefabRef& MunitionTemplate() const { return munitionTemplate; }
    Engine::Vector3 MunitionScale() const { return munitionScale; }
    float ScatterAngle() const { return scatterAngle; }
    const FiringSound& FiringSFX() const { return firingSFX; }

    // The direction of shot `index` of a fan of `count` shots spread over `arc` degrees around `direction`.
    static Engine::Vector2 SpreadDirection(Engine::Vector2 direction, int index, int count, float arc);

protected:
    // Room for the firing sound of `stage`, made as the stages load: taking a stage copies into it (a copy
    // held back in a pool takes its first at its first wake, in play).
    void MakeRoomForStage(const WeaponMunitionStage& stage);
    void Fire(Engine::Vector2 agentDirection) override;
    void StartFiringSoundRoutine() override;
    virtual void InitializeMunition(Engine::GameObject* munition, Engine::Vector2 emitDirection);
    virtual bool CanFindMunitionPool() const = 0;
    virtual Engine::GameObject* SpawnMunition() = 0;

    bool isUsingNestedRotation = false;
    bool isUsingInputRotation = false;
    Engine::Ref<Engine::GameObject> inputRotation;
    bool isUsingOverrideDirection = false;
    Engine::Vector2 overrideDirection{0, -1};

    Engine::PrefabRef munitionTemplate;
    Engine::Vector3 munitionScale{1, 1, 1};
    float scatterAngle = 0;
    FiringSound firingSFX;
};

} // namespace Orvane
