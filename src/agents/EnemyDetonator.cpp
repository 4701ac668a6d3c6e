/*
 * Watches the distance to the ship each frame and, on the first approach, starts a single
 * countdown that ends in Eliminate. The activation flag links the two steps: Update sets it and
 * ResetSettings clears it for the next life.
 */
#include "agents/EnemyDetonator.h"

#include "agents/Player.h"
#include "level/Level.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/scene/GameObject.h"

#include <cmath>
#include <limits>

namespace Orvane {

ENGINE_REGISTER_COMPONENT(EnemyDetonator);

void EnemyDetonator::Reflect(Engine::Fields& f) {
    Enemy::Reflect(f);
    f.Field("explosionDamage", explosionDamage);
    f.Field("explosionRadius", explosionRadius);
    f.Field("detonationStartRadius", detonationStartRadius);
    f.Field("timeToDetonate", timeToDetonate);
}

void EnemyDetonator::ResetSettings() {
    Enemy::ResetSettings();
    isDetenationActivated = false;
}

float EnemyDetonator::DistanceToTarget() const {
    Level* level = Level::Instance();
    Player* player = level && level->IsPlayerAlive() ? level->PlayerComp() : nullptr;
    // Infinity fails both radius tests, so without a living, active ship no countdown starts and
    // no explosion hits.
    if (!player || !player->gameObject().activeInHierarchy()) return std::numeric_limits<float>::infinity();
    const Engine::Vector3 target = player->gameObject().transform.position();
    const Engine::Vector3 self = gameObject().transform.position();
    return std::hypot(target.x - self.x, target.y - self.y);
}

void EnemyDetonator::Update() {
    if (isDetenationActivated || !gameObject().activeInHierarchy()) return;
    if (DistanceToTarget() > detonationStartRadius) return;
    // Set before the routine starts, or the next frame within range would start a second
    // countdown.
    isDetenationActivated = true;
    StartRoutine(Detonate());
}

Engine::Routine EnemyDetonator::Detonate() {
    OnDetonationStart.Raise(nullptr);
    co_await Engine::WaitForSeconds(timeToDetonate);
    Level* level = Level::Instance();
    if (!level) co_return;
    Player* player = level->PlayerComp();
    // The distance is measured again after the wait: with an explosion radius of 2, a ship that
    // has moved 3 away takes no damage.
    if (player && level->IsPlayerAlive() && DistanceToTarget() <= explosionRadius) {
        OnExplosionHitTarget.Raise(nullptr);
        player->TakeHit(explosionDamage);
    }
    // Reached whether or not the ship was hit, so a missed explosion still pays rewards and drops.
    Eliminate();
}

} // namespace Orvane
