/*
 * Swaps each enemy placeholder that enters the trigger for a pooled enemy. The placeholder's
 * object name is the key handed to the pool, so it has to match what the pool spawns by.
 */
#include "space/GroundEnemiesSpawningField.h"

#include "core/ProjectConstants.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "pools/EnemyPool.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(GroundEnemiesSpawningField);

void GroundEnemiesSpawningField::Initialize() {
    AddRigidBody2D();
    FindFieldBoundries();
    AddBoxCollider2D();
}

bool GroundEnemiesSpawningField::CanFindGroundEnemiesOnTreadmillHierarchy() const {
    return EnemyPool::GroundEnemiesOnTreadmillHierarchy() != nullptr;
}

void GroundEnemiesSpawningField::OnTriggerEnter2D(Engine::Collider2D& other) {
    Engine::GameObject& placeholder = other.gameObject();
    // Without the treadmill's parent object a spawned enemy would have nothing to scroll with, so
    // this is tested before anything is taken from the pool.
    if (placeholder.Layer() != ProjectLayers::EnemyPlaceholders ||
        !CanFindGroundEnemiesOnTreadmillHierarchy())
        return;
    EnemyPool* pool = EnemyPool::Instance();
    Engine::GameObject* enemy = pool ? pool->Spawn(placeholder.Name()) : nullptr;
    // When the pool yields nothing, the placeholder stays in the scene.
    if (!enemy) return;
    enemy->transform.SetPosition(placeholder.transform.position());
    enemy->SetParent(EnemyPool::GroundEnemiesOnTreadmillHierarchy());
    Engine::GameObject::Destroy(&placeholder);
}

} // namespace Orvane
