// An enemy's particle weapon: one stage. Its particles hurt the player.
#pragma once
#include "weapons/WeaponParticle.h"

namespace Orvane {

class WeaponParticleEnemy : public WeaponParticle {
    ENGINE_COMPONENT(WeaponParticleEnemy)
public:
    void Reflect(Engine::Fields& f) override;

    float Rate() const override;
    int layerToHit() const override;
    const WeaponParticleStage* CurrentStage() const override { return &stage; }
    float DamageMultiplier() const override;
    float SpeedMultiplier() const override;

protected:
    AgentCollidable* FindHitAgent(Engine::GameObject& hit) const override;

private:
    WeaponParticleStage stage;
};

} // namespace Orvane
