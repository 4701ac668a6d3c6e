// Tracks an enemy in play picked at random from the in-game registry, and picks again on the first frame
// after its target leaves play, is switched off or turns invincible. With no enemy in play it tries again
// every frame.
#pragma once
#include "movement/Tracker.h"
#include "pools/InGamePoolManager.h"

namespace Orvane {

class Agent;

class TrackerRandomEnemy : public Tracker {
    ENGINE_COMPONENT(TrackerRandomEnemy)
public:
    using EnemyListSource = const InGamePoolManager::List* (*)();

    void OnEnable() override;
    void Update() override;

    Agent* PickedRandomEnemy() const;
    bool IsTargetLost() const { return isTargetLost; }

    // Which registry list holds the enemies in play; the enemies' own list unless replaced. Null restores it.
    static void SetEnemyListSource(EnemyListSource source);

private:
    void MarkTargetLost();
    void PickRandomEnemy();

    bool isTargetLost = true;
    Engine::Ref<Agent> pickedRandomEnemy;
};

} // namespace Orvane
