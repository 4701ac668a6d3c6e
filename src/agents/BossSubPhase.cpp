/*
 * Replaces the enemy's return to the pool with a report to the boss. Despawn counts the part,
 * swaps it for its wreck and only then lets the boss test its end condition, so rewards given
 * earlier in Enemy's Eliminate are unaffected.
 */
#include "agents/BossSubPhase.h"

#include "agents/Boss.h"
#include "core/EventArgs.h"
#include "platform/base/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/scene/GameObject.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(BossSubPhase);

void BossSubPhase::Reflect(Engine::Fields& f) {
    Enemy::Reflect(f);
    f.Field("boss", boss);
    f.Field("destroyedVersion", destroyedVersion);
}

void BossSubPhase::Despawn() {
    Engine::GameObject& self = gameObject();
    // A part already inactive stops here, which keeps it from being counted twice.
    if (!self.activeInHierarchy()) return;
    Boss* theBoss = boss.Get();
    if (!theBoss) {
        Engine::Log::Write("BossSubPhase: boss sub phase named: " + self.Name() +
                           " is missing its boss reference. did you forget to assign a boss to it.");
        return;
    }
    // Set ahead of the notice, so code reached through it already sees this part as gone.
    hasLeftPlay = true;
    const BossSubPhaseArgs args(BossPhaseIndex);
    theBoss->NotifyOfSubPhaseElimination(&args);
    if (isUsingParticleWeapons) ReplaceParticleWeapons();
    if (Engine::GameObject* wreck = destroyedVersion.Get()) {
        // The wreck lies where the part fell, turned as the part was.
        wreck->transform.SetPosition(self.transform.position());
        wreck->transform.SetRotation(self.transform.rotation());
        wreck->SetActive(true);
    }
    self.SetActive(false);
    // Comes last because it may end the whole boss, parts included; by now this part is hidden and
    // its wreck placed.
    theBoss->EliminateIfConditionsAreMet();
}

} // namespace Orvane
