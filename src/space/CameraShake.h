// Shake requesters: a component on an agent that shakes the level's camera when one event of its agent
// is raised (the ship taking a hit, a large enemy exploding).
#pragma once
#include "core/EventEnums.h"
#include "platform/scene/Component.h"

namespace Orvane {

class CameraShakeAgent : public Engine::Component {
public:
    void Awake() override;
    // Asks the level camera to shake; nothing happens without one.
    void ShakeCamera();

protected:
    virtual AgentEvent Event() const = 0;
};

class CameraShakePlayer : public CameraShakeAgent {
    ENGINE_COMPONENT(CameraShakePlayer)
public:
    void Reflect(Engine::Fields& f) override;
    PlayerEvent playerEvent = PlayerEvent::HealthDamage;

protected:
    AgentEvent Event() const override;
};

class CameraShakeEnemy : public CameraShakeAgent {
    ENGINE_COMPONENT(CameraShakeEnemy)
public:
    void Reflect(Engine::Fields& f) override;
    EnemyEvent enemyEvent = EnemyEvent::Elimination;

protected:
    AgentEvent Event() const override;
};

} // namespace Orvane
