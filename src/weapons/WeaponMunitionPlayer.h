// The player's munition weapon: an ordered list of stages, weakest first, moved along as the player's weapon
// upgrade stage changes.
#pragma once
#include "weapons/WeaponMunition.h"

#include <vector>

namespace Orvane {

class WeaponMunitionPlayer : public WeaponMunition {
    ENGINE_COMPONENT(WeaponMunitionPlayer)
public:
    CoreEvent OnStageChanged;

    void Reflect(Engine::Fields& f) override;

    float Rate() const override;
    const WeaponMunitionStage* CurrentStage() const override;
    const std::vector<WeaponMunitionStage>& Stages() const { return stages; }
    int StageIndex() const { return stageIndex; }
    // Ignored beyond the last stage and for the current one.
    void SetStageIndex(int value);

protected:
    bool CanFindMunitionPool() const override;
    Engine::GameObject* SpawnMunition() override;

private:
    std::vector<WeaponMunitionStage> stages;
    int stageIndex = 0;
};

} // namespace Orvane
