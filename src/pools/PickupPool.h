// The pool of the pickups that enemies drop.
//
// It has no template list of its own: the pickups it holds are the ones named in the drop lists of the
// enemies the enemy pool indexed, each pooled once under the pickup's name however many enemies drop it,
// with as many copies as that pickup's own pool limit. It fills at start-up stage 2, after the enemy pool.
#pragma once
#include "pools/PoolBase.h"

#include <span>
#include <string>

namespace Orvane {

class PickupPool : public PoolBase {
    ENGINE_COMPONENT(PickupPool)
public:
    static constexpr const char* HierarchyName = "----- Pooled Pickups -----";

    // The scene's pool, or null when the scene has none.
    static PickupPool* Instance() { return instance.Get(); }

    void Awake() override;

    int Layer() const override;
    void CreateHierarchy() override;
    void Pool() override;

    // Pools the pickups of one enemy's drop slots (the slots' pickup templates, in slot order). An empty
    // slot or a template without a Pickup is logged and skipped.
    void PoolDrops(const std::string& enemyName, std::span<const Engine::PrefabRef> dropTemplates);

private:
    void PoolPickup(const std::string& enemyName, const Engine::Prefab& pickupTemplate);

    static inline Engine::Ref<PickupPool> instance;
};

} // namespace Orvane
