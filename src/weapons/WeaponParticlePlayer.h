// The player's particle weapon: an ordered list of stages, weakest first, moved along by the ship's weapon
// upgrade stage. Its particles hurt enemies.
#pragma once
#include "weapons/WeaponParticle.h"

#include <vector>

namespace Orvane {

class WeaponParticlePlayer : public WeaponParticle {
    ENGINE_COMPONENT(WeaponParticlePlayer)
public:
    CoreEvent OnStageChanged;

    void Reflect(Engine::Fields& f) override;

    float Rate() const override;
    int layerToHit() const override;
    const WeaponParticleStage* CurrentStage() const override;
    float DamageMultiplier() const override;
    float SpeedMultiplier() const override;

    std::span<const WeaponParticleStage> Stages() const override { return stages; }
    int StageIndex() const { return stageIndex; }
    // Ignored outside the list and for the current stage.
    void SetStageIndex(int value);

protected:
    AgentCollidable* FindHitAgent(Engine::GameObject& hit) const override;
    void CopyPlayStateOf(const WeaponParticle& from) override;

private:
    std::vector<WeaponParticleStage> stages;
    int stageIndex = 0;
};

} // namespace Orvane
