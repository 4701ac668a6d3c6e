#include "space/GroundEnemiesSpawningField.h"

#include "core/Initializer.h"
#include "core/ProjectConstants.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "pools/EnemyPool.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(GroundEnemiesSpawningField);

void GroundEnemiesSpawningField::Reflect(Engine::Fields& f) {
    f.Field("boundries", boundries);
}

void GroundEnemiesSpawningField::Awake() {
    Initializer::Register<&GroundEnemiesSpawningField::Initialize>(this, StartupStage::Fields);
}

void GroundEnemiesSpawningField::Initialize() {
    auto* body = gameObject().AddComponent<Engine::Rigidbody2D>();
    body->bodyType = Engine::RigidbodyType2D::Kinematic;
    auto* box = gameObject().AddComponent<Engine::BoxCollider2D>();
    box->size = boundries.Size();
    box->offset = boundries.Center();
    box->SetTrigger(true);
    box->RefreshShape();
}

bool GroundEnemiesSpawningField::CanFindGroundEnemiesOnTreadmillHierarchy() const {
    return EnemyPool::GroundEnemiesOnTreadmillHierarchy() != nullptr;
}

void GroundEnemiesSpawningField::OnTriggerEnter2D(Engine::Collider2D& other) {
    Engine::GameObject& placeholder = other.gameObject();
    if (placeholder.Layer() != ProjectLayers::EnemyPlaceholders ||
        !CanFindGroundEnemiesOnTreadmillHierarchy())
        return;
    EnemyPool* pool = EnemyPool::Instance();
    Engine::GameObject* enemy = pool ? pool->Spawn(placeholder.Name()) : nullptr;
    if (!enemy) return;
    enemy->transform.SetPosition(placeholder.transform.position());
    enemy->SetParent(EnemyPool::GroundEnemiesOnTreadmillHierarchy());
    Engine::GameObject::Destroy(&placeholder);
}

} // namespace Orvane
