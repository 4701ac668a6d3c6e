// An enemy's munition weapon: one stage for life.
#pragma once
#include "weapons/WeaponMunition.h"

namespace Orvane {

class WeaponMunitionEnemy : public WeaponMunition {
    ENGINE_COMPONENT(WeaponMunitionEnemy)
public:
    void Reflect(Engine::Fields& f) override;

    float Rate() const override;
    const WeaponMunitionStage* CurrentStage() const override;

protected:
    bool CanFindMunitionPool() const override;
    Engine::GameObject* SpawnMunition() override;

private:
    WeaponMunitionStage stage;
    bool hasStage = false;
};

} // namespace Orvane
