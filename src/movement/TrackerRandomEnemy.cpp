/*
 * Keeps one randomly drawn enemy as the tracker's target. Each Update first drops a target that is
 * no longer valid, then draws a new one if none is held, and last refreshes the coordinates, so a
 * loss and its replacement can fall in the same frame. The enemy list comes from a function
 * pointer shared by all trackers of this kind.
 */
#include "movement/TrackerRandomEnemy.h"

#include "agents/Agent.h"
#include "platform/base/Random.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

#include "agents/Enemy.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(TrackerRandomEnemy);

namespace {

const InGamePoolManager::List* EnemiesInPlay() {
    return InGamePoolManager::GetList<Enemy>();
}

TrackerRandomEnemy::EnemyListSource enemyListSource = &EnemiesInPlay;

} // namespace

void TrackerRandomEnemy::SetEnemyListSource(EnemyListSource source) {
    // Null falls back to the default, so the pointer can be called without a check.
    enemyListSource = source ? source : &EnemiesInPlay;
}

Agent* TrackerRandomEnemy::PickedRandomEnemy() const {
    return pickedRandomEnemy.Get();
}

void TrackerRandomEnemy::OnEnable() {
    Tracker::OnEnable();
    // Forgets the pick of an earlier life, so the first Update draws afresh.
    MarkTargetLost();
}

void TrackerRandomEnemy::Update() {
    Agent* enemy = pickedRandomEnemy.Get();
    if (!enemy || !enemy->isActiveAndEnabled() || enemy->IsInvincible()) MarkTargetLost();
    if (isTargetLost) PickRandomEnemy();
    UpdateTargetCoordinates();
}

// Clears the pick, the target and the found flag together, so they cannot disagree about whether
// there is a target.
void TrackerRandomEnemy::MarkTargetLost() {
    pickedRandomEnemy = nullptr;
    SetTargetTransform(nullptr);
    SetIsTargetFound(false);
    isTargetLost = true;
}

void TrackerRandomEnemy::PickRandomEnemy() {
    const InGamePoolManager::List* enemies = enemyListSource();
    if (!enemies || enemies->empty()) {
        MarkTargetLost();
        return;
    }
    // The list is not empty here, so the range holds at least index 0; three entries allow 0 to 2.
    int index = Engine::Random::Range(0, static_cast<int>(enemies->size()));
    auto* enemy = dynamic_cast<Agent*>((*enemies)[static_cast<std::size_t>(index)].Get());
    pickedRandomEnemy = enemy;
    // An emptied entry or an invincible enemy is no target; the next frame draws again.
    if (!enemy || enemy->IsInvincible()) {
        MarkTargetLost();
        return;
    }
    SetTargetTransform(&enemy->gameObject());
    SetIsTargetFound(true);
    isTargetLost = false;
}

} // namespace Orvane
