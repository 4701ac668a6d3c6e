// Plays a feedback when its object first appears (an enemy dropped in by another).
#pragma once
#include "extras/FeedbackRef.h"
#include "platform/scene/Component.h"

namespace Quillon {

class EnemyDropEnemyFeedback : public Engine::Component {
    ENGINE_COMPONENT(EnemyDropEnemyFeedback)
public:
    void Reflect(Engine::Fields& f) override;
    void Start() override { PlayFeedbacks(enemyDropEnemy, &gameObject()); }

private:
    FeedbackRef enemyDropEnemy;
};

} // namespace Quillon
