/*
 * Hands objects that leave the field's trigger area back to whoever manages them. The object's
 * layer alone decides who that is, so a pooled object must carry the layer of its own pool.
 * Munition, pickups and background objects are despawned, while a background is passed on to be
 * replaced.
 */
#include "space/DespawningField.h"

#include "pools/PickupPool.h"

#include "backgrounds/BackgroundObjectsSpawner.h"
#include "backgrounds/ScrollingBackground.h"
#include "core/ProjectConstants.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/physics/Collider2D.h"
#include "pools/MunitionPoolEnemy.h"
#include "pools/MunitionPoolPlayer.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(DespawningField);

void DespawningField::Awake() {
    GameField::Awake();
    gameObject().SetLayer(ProjectLayers::DespawningField);
}

void DespawningField::Initialize() {
    AddRigidBody2D();
    FindFieldBoundries();
    AddBoxCollider2D();
}

void DespawningField::OnTriggerExit2D(Engine::Collider2D& other) {
    Engine::GameObject& leaving = other.gameObject();
    // Already back in its pool (a bullet that hit something on the way out).
    if (!leaving.activeInHierarchy()) return;
    // Without the check above, an object already returned would be handed to its pool a second
    // time.
    switch (leaving.Layer()) {
    case ProjectLayers::Backgrounds:
        if (ScrollingBackground* background = ScrollingBackground::Instance())
            background->ReplaceBackground(leaving);
        break;
    case ProjectLayers::PlayerMunition:
        // When the pool has no instance the object is left as it is; the other cases do the same.
        if (MunitionPoolPlayer* pool = MunitionPoolPlayer::Instance()) pool->Despawn(&leaving);
        break;
    case ProjectLayers::EnemyMunition:
        if (MunitionPoolEnemy* pool = MunitionPoolEnemy::Instance()) pool->Despawn(&leaving);
        break;
    case ProjectLayers::Pickups:
        if (PickupPool* pool = PickupPool::Instance()) pool->Despawn(leaving);
        break;
    case ProjectLayers::BackgroundObjects:
        if (BackgroundObjectsSpawner* spawner = BackgroundObjectsSpawner::Instance())
            spawner->Despawn(leaving);
        break;
    default:
        break; // enemies and the rest leave on their own terms
    }
}

} // namespace Orvane
