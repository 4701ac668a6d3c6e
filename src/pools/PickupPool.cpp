#include "pools/PickupPool.h"

#include "agents/Enemy.h"
#include "agents/Pickup.h"
#include "core/Initializer.h"
#include "core/ProjectConstants.h"
#include "platform/base/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "pools/EnemyPool.h"

#include <vector>

namespace Orvane {

ENGINE_REGISTER_COMPONENT(PickupPool);

namespace {
bool HasPickup(const Engine::Prefab& prefab) {
    auto components = prefab.root.find("components");
    if (components == prefab.root.end() || !components->is_array()) return false;
    // Read before the template is built, so a malformed type is left for the builder to report.
    for (const nlohmann::json& component : *components) {
        if (!component.is_object()) continue;
        auto type = component.find("type");
        if (type != component.end() && type->is_string() && *type == Pickup::StaticTypeName) return true;
    }
    return false;
}
} // namespace

void PickupPool::Awake() {
    instance = this;
    Initializer::Register<&PickupPool::Pool>(this, StartupStage::Fields);
}

int PickupPool::Layer() const {
    return ProjectLayers::Pickups;
}

void PickupPool::CreateHierarchy() {
    MakePoolHierarchy(HierarchyName);
}

void PickupPool::Pool() {
    CreateHierarchy();
    // Without an enemy pool, or with none indexed, nothing is pooled and every Spawn fails as for any
    // unknown name.
    EnemyPool* enemyPool = EnemyPool::Instance();
    if (!enemyPool) return;
    std::vector<Engine::PrefabRef> dropTemplates;
    for (const auto& [name, agent] : enemyPool->EnemyByName()) {
        // The cast gives null both for an agent that is not an Enemy and for a reference that no
        // longer resolves.
        const Enemy* enemy = dynamic_cast<const Enemy*>(agent.Get());
        if (!enemy) continue;
        // One buffer serves all enemies. Empty drops are copied into it too, so an index in it
        // equals the drop slot's number in the log.
        dropTemplates.clear();
        for (const Drop& drop : enemy->Drops())
            dropTemplates.push_back(drop.PickupTemplate);
        PoolDrops(name, dropTemplates);
    }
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
    if (CreateAndIndexGoQueue(name, pickupTemplate, pickup->PoolLimit()))
        ReserveCopies(name, (pickup->PoolLimit() + 1) / 2);
}

} // namespace Orvane
