#include "pools/PickupPool.h"

#include "agents/Pickup.h"
#include "core/Initializer.h"
#include "core/ProjectConstants.h"
#include "platform/app/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(PickupPool);

namespace {
bool HasPickup(const Engine::Prefab& prefab) {
    auto components = prefab.root.find("components");
    if (components == prefab.root.end() || !components->is_array()) return false;
    for (const nlohmann::json& component : *components)
        if (component.is_object() && component.value("type", "") == Pickup::StaticTypeName) return true;
    return false;
}
} // namespace

void PickupPool::Awake() {
    instance = this;
    Initializer::Register<&PickupPool::Pool>(this, 2);
}

int PickupPool::Layer() const {
    return ProjectLayers::Pickups;
}

void PickupPool::CreateHierarchy() {
    MakePoolHierarchy(HierarchyName);
}

void PickupPool::Pool() {
    CreateHierarchy();
    // ENEMY POOL CALL SITE. The enemy pool's indexed templates are walked here: for each enemy of its
    // EnemyByName, PoolDrops(enemy name, the pickup templates of its drop slots). The enemy pool and its
    // drop records come with the enemies; without an enemy pool, or with none indexed, nothing is pooled and
    // every Spawn fails as for any unknown name.
}

void PickupPool::PoolDrops(const std::string& enemyName, std::span<const Engine::PrefabRef> dropTemplates) {
    for (std::size_t i = 0; i < dropTemplates.size(); ++i) {
        const Engine::Prefab* pickupTemplate = dropTemplates[i].Get();
        if (!pickupTemplate) {
            Engine::Log::Write("PickupPool: Enemy named: " + enemyName +
                               " contains a drop slot item numbered: " + std::to_string(i) +
                               " which is empty.");
            continue;
        }
        PoolPickup(enemyName, *pickupTemplate);
    }
}

void PickupPool::PoolPickup(const std::string& enemyName, const Engine::Prefab& pickupTemplate) {
    const std::string& name = pickupTemplate.name;
    if (!HasPickup(pickupTemplate)) {
        Engine::Log::Write("PickupPool: Inside of Enemy named: " + enemyName +
                           " You have somehow  placed a pickup prefab named: " + name +
                           " which isn't a pickup? Please do make sure that your pickup item has a pickup "
                           "script added to it.");
        return;
    }
    // A pickup shared by many enemies is pooled once; only its first template counts.
    if (!CreateAndIndexClone(name, pickupTemplate)) return;
    // The limit is read from the master copy, whose Pickup has its fields loaded and defaulted.
    const Pickup* pickup = FindGoClone(name)->GetComponent<Pickup>();
    CreateAndIndexGoQueue(name, pickupTemplate, pickup->PoolLimit());
}

} // namespace Orvane
