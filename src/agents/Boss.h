// A boss: one pooled object whose children are its destructible parts, grouped into ordered phases.
//
// The boss itself is never hit; its parts are enemies (BossSubPhase) that know their phase. A phase opens
// when the one before it has lost all its parts: its parts appear, become damageable and start shooting,
// each only if the phase did not grant it from the start. Every part that leaves play, destroyed or not,
// counts once against its phase; when the end condition holds the whole boss goes back to the enemy pool.
#pragma once
#include "core/CoreDelegate.h"
#include "platform/scene/Component.h"

#include <vector>

namespace Orvane {

class BossSubPhase;
class EventArgs;

// One phase of a boss, as the designer lists it.
struct BossPhase {
    std::vector<Engine::Ref<BossSubPhase>> BossSubPhases;
    bool IsSceneObjectActiveFromStart = false;
    bool CanBeDamagedFromStart = false;
    bool IsShootingFromStart = false;
    // Parts of this phase that have left play since the boss's last reset.
    int NumberOfEliminatedSubPhases = 0;

    void Reflect(Engine::Fields& f);
    int Count() const { return static_cast<int>(BossSubPhases.size()); }
    bool IsCleared() const { return NumberOfEliminatedSubPhases >= Count(); }
};

class Boss : public Engine::Component {
    ENGINE_COMPONENT(Boss)
public:
    // Raised by a part as it leaves play, with a BossSubPhaseArgs; the boss counts through it.
    CoreEvent OnSubPhaseElimination;
    // Raised when the end condition is met, just before the boss leaves play.
    CoreEvent OnBossDefeated;

    void Reflect(Engine::Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    const std::vector<BossPhase>& BossPhases() const { return bossPhases; }
    int CurrentPhaseIndex() const { return currentPhaseIndex; }
    bool DestroyOnlyWhenAllPhasesDestroyed() const { return destroyOnlyWhenAllPhasesDestroyed; }

    void NotifyOfSubPhaseElimination(const EventArgs* args);
    // Ends the boss when its end condition holds; true when it did.
    bool EliminateIfConditionsAreMet();
    // Back to the enemy pool (deactivated when there is none); parts still in play go with it.
    void Despawn();

    // Health and shield left over every part not yet out of play, and the same at full strength.
    float RemainingVitals() const;
    float TotalVitals() const;

    // The boss in play (the last one taken from the pool and not yet gone), or null.
    static Boss* Current() { return current.Get(); }
    // Bosses whose end condition was met since the level's enemy pool was made.
    static int DefeatedCount() { return defeatedCount; }
    static void ResetDefeatedCount() {
        defeatedCount = 0;
        lastFightSeconds = 0;
    }
    // Game seconds from the last defeated boss's appearance to its defeat (0 before any defeat).
    static double LastFightSeconds() { return lastFightSeconds; }

private:
    void UpdateBoss(const EventArgs* args);
    void OpenPhase(BossPhase& phase);
    // The editor's rule: a phase that can be hurt or shoot from the start is present from the start, and
    // the first phase has all three.
    void ApplyEditorRule();

    std::vector<BossPhase> bossPhases;
    bool destroyOnlyWhenAllPhasesDestroyed = false;
    int currentPhaseIndex = 0;
    bool isEnded = false;

    static inline Engine::Ref<Boss> current;
    static inline int defeatedCount = 0;
    static inline double lastFightSeconds = 0;
    double appearanceTime = 0;
};

} // namespace Orvane
