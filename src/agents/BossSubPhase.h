// A destructible part of a boss: an enemy that knows its boss and its phase.
//
// Leaving play, in any way (destroyed, flown out, timed out), tells the boss once, shows the part's wreck
// in its place and hides the part; parts stay children of their boss and never go back to the pool alone.
#pragma once
#include "agents/Enemy.h"

namespace Orvane {

class Boss;

class BossSubPhase : public Enemy {
    ENGINE_COMPONENT(BossSubPhase)
public:
    void Reflect(Engine::Fields& f) override;
    void Despawn() override;

    Boss* GetBoss() const { return boss.Get(); }
    Engine::GameObject* DestroyedVersion() const { return destroyedVersion.Get(); }
    int BossPhaseIndex = 0;
    // Health and shield at full strength under the factors in force.
    float FullStrength() const { return (health + shield) * VitalsMultiplier(); }
    // Set once the part has been counted by its boss; cleared when the boss is reset.
    bool HasLeftPlay() const { return hasLeftPlay; }
    void SetHasLeftPlay(bool value) { hasLeftPlay = value; }

private:
    Engine::Ref<Boss> boss;
    Engine::Ref<Engine::GameObject> destroyedVersion;
    bool hasLeftPlay = false;
};

} // namespace Orvane
