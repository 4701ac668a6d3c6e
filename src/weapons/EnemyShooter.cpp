/*
 * Calls on an enemy's weapons to fire each frame while the gate for their kind is open. OnEnable
 * starts two independent delay routines, one for munitions and one for particles, and each opens
 * its own gate. OnDisable closes both gates. Update combines them with the enemy's own CanShoot
 * flag and chooses a direction for each weapon it calls.
 */
#include "weapons/EnemyShooter.h"

#include "agents/Enemy.h"
#include "level/Level.h"
#include "movement/Directions.h"
#include "movement/FacingDirections.h"
#include "movement/Mover.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/scene/GameObject.h"
#include "weapons/WeaponMunition.h"
#include "weapons/WeaponParticle.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(EnemyShooter);

void EnemyShooter::Reflect(Engine::Fields& f) {
    f.Field("firstMunitionShotDelayTime", firstMunitionShotDelayTime);
    f.Field("isMunitionFollowingMovement", isMunitionFollowingMovement);
    f.Field("firstParticleShotDelayTime", firstParticleShotDelayTime);
    f.Field("isParticleFollowingMovement", isParticleFollowingMovement);
}

void EnemyShooter::Awake() {
    enemy = gameObject().GetComponent<Enemy>();
    mover = gameObject().GetComponent<Mover>();
}

void EnemyShooter::OnEnable() {
    // Copies switched on while the pools fill start nothing.
    if (!Level::IsFinishedLoading()) return;
    StartRoutine(AllowMunitionAfterDelay());
    StartRoutine(AllowParticlesAfterDelay());
}

void EnemyShooter::OnDisable() {
    canShootMunition = false;
    canShootParticles = false;
}

Engine::Routine EnemyShooter::AllowMunitionAfterDelay() {
    co_await Engine::WaitForSeconds(firstMunitionShotDelayTime);
    canShootMunition = true;
}

Engine::Routine EnemyShooter::AllowParticlesAfterDelay() {
    co_await Engine::WaitForSeconds(firstParticleShotDelayTime);
    canShootParticles = true;
}

Engine::Vector2 EnemyShooter::ChooseDirection(bool isFollowingMovement) {
    Mover* m = mover.Get();
    if (!isFollowingMovement || !m) return FacingDirections::NonPlayer();
    Engine::Vector2 d = m->CurrentDirection;
    // Compares the squared length, so the limit is a length of 0.00001. A mover at rest has no
    // direction to normalise, and the enemies' facing is used instead. A direction of {3, 4}
    // passes and becomes {0.6, 0.8}.
    if (d.x * d.x + d.y * d.y < 1e-10f) return FacingDirections::NonPlayer();
    enemyDirection = d.Normalized();
    return enemyDirection;
}

void EnemyShooter::Update() {
    Enemy* agent = enemy.Get();
    // CanShoot does not hold back the delay routines: an enemy allowed to shoot only after its
    // delays have run out finds its gates already open.
    if (!agent || !agent->CanShoot) return;
    if (canShootMunition)
        for (const Engine::Ref<WeaponMunition>& slot : agent->MunitionWeapons())
            if (WeaponMunition* weapon = slot.Get())
                weapon->FireWhenPossible(ChooseDirection(isMunitionFollowingMovement));
    // Separate from the munition gate, so either kind can start first. Empty slots are skipped in
    // both loops.
    if (canShootParticles)
        for (const Engine::Ref<WeaponParticle>& slot : agent->ParticleWeapons())
            if (WeaponParticle* weapon = slot.Get())
                weapon->FireWhenPossible(ChooseDirection(isParticleFollowingMovement));
}

} // namespace Orvane
