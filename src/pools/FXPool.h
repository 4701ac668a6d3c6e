// The pool of the visual effects that agents show.
//
// It has no template list of its own: it pools every effect the player's and the indexed enemies' effect
// spawners name, each once under the effect's name however many agents use it. It fills at start-up
// stage 3, after the ship exists and the enemy pool has indexed its templates. Effects come back through
// Despawn, which also takes them off whatever object they were attached to while live.
#pragma once
#include "pools/PoolBase.h"

#include <string>

namespace Orvane {

class FxSpawner;

class FXPool : public PoolBase {
    ENGINE_COMPONENT(FXPool)
public:
    static constexpr const char* HierarchyName = "----- Pooled FX -----";
    static FXPool* Instance() { return instance.Get(); }

    void Reflect(Engine::Fields& f) override;
    void Awake() override;

    int Layer() const override;
    void CreateHierarchy() override { MakePoolHierarchy(HierarchyName); }
    void Pool() override;
    void Despawn(Engine::GameObject& object) override;

    int PoolLimit() const { return poolLimit; }
    // Pools every effect a spawner lists; empty bindings are skipped.
    void PoolSpawnerFXs(const FxSpawner& spawner);
    void PoolFX(const Engine::PrefabRef& fx);

private:
    int poolLimit = 10;

    static inline Engine::Ref<FXPool> instance;
};

} // namespace Orvane
