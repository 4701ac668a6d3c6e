// Fires an enemy's weapons once their first-shot delays have passed, along the enemies' facing or, when set,
// along the enemy's travel direction, while the enemy's CanShoot allows.
#pragma once
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace Orvane {

class Enemy;
class Mover;

class EnemyShooter : public Engine::Component {
    ENGINE_COMPONENT(EnemyShooter)
public:
    void Reflect(Engine::Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool CanShootMunition() const { return canShootMunition; }
    bool CanShootParticles() const { return canShootParticles; }

private:
    Engine::Routine AllowMunitionAfterDelay();
    Engine::Routine AllowParticlesAfterDelay();
    Engine::Vector2 ChooseDirection(bool isFollowingMovement);

    float firstMunitionShotDelayTime = 0;
    bool isMunitionFollowingMovement = false;
    float firstParticleShotDelayTime = 0;
    bool isParticleFollowingMovement = false;
    Engine::Ref<Enemy> enemy;
    Engine::Ref<Mover> mover;
    bool canShootMunition = false;
    bool canShootParticles = false;
    Engine::Vector2 enemyDirection{};
};

} // namespace Orvane
