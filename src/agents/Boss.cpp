/*
 * Runs a boss as a sequence of phases, each made of separate parts. Enabling resets every part and
 * opens the first phase, along with whatever later phases allow from the start. Each reported part
 * elimination reaches UpdateBoss through OnSubPhaseElimination, which counts it and opens the next
 * phase once the current one is cleared. EliminateIfConditionsAreMet is a separate step that ends
 * the fight and despawns the boss, using the counts that UpdateBoss keeps.
 */
#include "agents/Boss.h"

#include "agents/BossSubPhase.h"
#include "core/EventArgs.h"
#include "platform/base/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "pools/EnemyPool.h"
#include "spawning/FiniteSpawner.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(Boss);

void BossPhase::Reflect(Engine::Fields& f) {
    f.Field("BossSubPhases", BossSubPhases);
    f.Field("IsSceneObjectActiveFromStart", IsSceneObjectActiveFromStart);
    f.Field("CanBeDamagedFromStart", CanBeDamagedFromStart);
    f.Field("IsShootingFromStart", IsShootingFromStart);
}

void Boss::Reflect(Engine::Fields& f) {
    f.Field("DestroyOnlyWhenAllPhasesDestroyed", destroyOnlyWhenAllPhasesDestroyed);
    f.Field("bossPhases", bossPhases);
    if (f.Loading()) ApplyEditorRule();
}

// A phase that can be damaged or shoots from the start must also be visible from the start. The
// first phase gets all three flags, whatever the content says.
void Boss::ApplyEditorRule() {
    for (BossPhase& phase : bossPhases)
        if (phase.CanBeDamagedFromStart || phase.IsShootingFromStart)
            phase.IsSceneObjectActiveFromStart = true;
    if (bossPhases.empty()) return;
    BossPhase& first = bossPhases.front();
    first.IsSceneObjectActiveFromStart = true;
    first.CanBeDamagedFromStart = true;
    first.IsShootingFromStart = true;
}

void Boss::Awake() {
    // Gives each part the index of its phase, the number UpdateBoss expects back in the event
    // arguments. A part listed in two phases keeps the later index.
    for (std::size_t i = 0; i < bossPhases.size(); ++i)
        for (const Engine::Ref<BossSubPhase>& slot : bossPhases[i].BossSubPhases)
            if (BossSubPhase* part = slot.Get()) part->BossPhaseIndex = static_cast<int>(i);
    OnSubPhaseElimination.Subscribe(CoreDelegate::Bind<&Boss::UpdateBoss>(this));
}

void Boss::OnEnable() {
    if (bossPhases.empty()) {
        Engine::Log::Write("Boss: Boss named: " + gameObject().Name() +
                           " does contain any phases! Please do assign phases and sub phases to it.");
        return;
    }
    currentPhaseIndex = 0;
    isEnded = false;
    // The reset is a full pass of its own, so no part is switched on until all of them are off,
    // invincible and unable to shoot. In a single pass, a part listed twice could be switched off
    // again after its phase had opened it.
    for (BossPhase& phase : bossPhases) {
        phase.NumberOfEliminatedSubPhases = 0;
        for (const Engine::Ref<BossSubPhase>& slot : phase.BossSubPhases) {
            BossSubPhase* part = slot.Get();
            if (!part) continue;
            part->gameObject().SetActive(false);
            part->SetIsInvincibleTrigger2(true);
            part->CanShoot = false;
            part->SetHasLeftPlay(false);
            if (Engine::GameObject* wreck = part->DestroyedVersion()) wreck->SetActive(false);
        }
    }
    for (std::size_t i = 0; i < bossPhases.size(); ++i) {
        const BossPhase& phase = bossPhases[i];
        for (const Engine::Ref<BossSubPhase>& slot : phase.BossSubPhases) {
            BossSubPhase* part = slot.Get();
            if (!part) continue;
            if (i == 0 || phase.IsSceneObjectActiveFromStart) part->gameObject().SetActive(true);
            if (i == 0 || phase.CanBeDamagedFromStart) part->SetIsInvincibleTrigger2(false);
            if (i == 0 || phase.IsShootingFromStart) part->CanShoot = true;
        }
    }
    current = this;
    appearanceTime = Engine::Time::time();
}

void Boss::OnDisable() {
    // Cleared only if it still points here, so a boss enabled later keeps its place when this one
    // is disabled.
    if (current.Get() == this) current = nullptr;
}

void Boss::NotifyOfSubPhaseElimination(const EventArgs* args) {
    OnSubPhaseElimination.Raise(args);
}

void Boss::UpdateBoss(const EventArgs* args) {
    // The cast gives null for missing arguments as well as for another type, and both are ignored.
    const auto* subPhase = dynamic_cast<const BossSubPhaseArgs*>(args);
    if (!subPhase) return;
    const int index = subPhase->BossPhaseIndex;
    const int last = static_cast<int>(bossPhases.size()) - 1;
    if (index < 0 || index > last) return;
    // Counted for whichever phase the part belongs to, since parts of later phases can fall early
    // when they are open from the start.
    ++bossPhases[static_cast<std::size_t>(index)].NumberOfEliminatedSubPhases;
    if (currentPhaseIndex >= last) return;
    if (!bossPhases[static_cast<std::size_t>(currentPhaseIndex)].IsCleared()) return;
    // Skips phases already cleared. With three phases and the second cleared early, clearing the
    // first moves the index from 0 past 1 to 2; the search stops at the last phase in any case.
    do {
        ++currentPhaseIndex;
    } while (currentPhaseIndex < last && bossPhases[static_cast<std::size_t>(currentPhaseIndex)].IsCleared());
    OpenPhase(bossPhases[static_cast<std::size_t>(currentPhaseIndex)]);
}

// Applies only what OnEnable held back. Activating a part that was shown from the start could
// bring back one that has already been eliminated.
void Boss::OpenPhase(BossPhase& phase) {
    for (const Engine::Ref<BossSubPhase>& slot : phase.BossSubPhases) {
        BossSubPhase* part = slot.Get();
        if (!part) continue;
        if (!phase.IsSceneObjectActiveFromStart) part->gameObject().SetActive(true);
        if (!phase.CanBeDamagedFromStart) part->SetIsInvincibleTrigger2(false);
        if (!phase.IsShootingFromStart) part->CanShoot = true;
    }
}

bool Boss::EliminateIfConditionsAreMet() {
    if (isEnded || bossPhases.empty()) return false;
    bool ended = true;
    if (destroyOnlyWhenAllPhasesDestroyed) {
        for (const BossPhase& phase : bossPhases)
            if (!phase.IsCleared()) ended = false;
    } else {
        // Under this rule only the last phase counts, so parts of earlier phases may still be
        // standing when the fight ends.
        ended = bossPhases.back().IsCleared();
    }
    if (!ended) return false;
    // Set before the event is raised, so a listener that calls back in here gets false and the
    // defeat is counted once per enabling.
    isEnded = true;
    ++defeatedCount;
    lastFightSeconds = Engine::Time::time() - appearanceTime;
    OnBossDefeated.Raise(nullptr);
    if (FiniteSpawner* spawner = FiniteSpawner::Instance()) spawner->NotifyOfBossDefeat();
    // Comes last, so listeners and the spawner are told while the boss has not yet been despawned
    // by this call.
    Despawn();
    return true;
}

void Boss::Despawn() {
    Engine::GameObject& self = gameObject();
    if (!self.activeInHierarchy()) return;
    if (EnemyPool* pool = EnemyPool::Instance()) {
        pool->Despawn(self);
        return;
    }
    Engine::Log::Write("Boss: a boss named: " + self.Name() +
                       " was unable to find the enemy pool and was deactivated instead of despawned from "
                       "the pool.");
    self.SetActive(false);
}

// An active part with health 40 and shield 10 adds 50, a hidden one with a full strength of 100
// adds 100, and one that has left play adds nothing, giving 150.
float Boss::RemainingVitals() const {
    float sum = 0;
    for (const BossPhase& phase : bossPhases)
        for (const Engine::Ref<BossSubPhase>& slot : phase.BossSubPhases) {
            const BossSubPhase* part = slot.Get();
            if (!part || part->HasLeftPlay()) continue;
            // A part not shown yet still has all of its strength ahead of the player.
            if (part->gameObject().activeSelf()) {
                const Vitals v = part->CurrentVitals();
                sum += v.Health() + v.Shield();
            } else {
                sum += part->FullStrength();
            }
        }
    return sum;
}

// Unlike RemainingVitals, this also counts parts that have left play.
float Boss::TotalVitals() const {
    float sum = 0;
    for (const BossPhase& phase : bossPhases)
        for (const Engine::Ref<BossSubPhase>& slot : phase.BossSubPhases)
            if (const BossSubPhase* part = slot.Get()) sum += part->FullStrength();
    return sum;
}

} // namespace Orvane
