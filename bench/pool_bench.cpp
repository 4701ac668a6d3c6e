// Spawn and despawn cycles of a filled pool, with heap allocations counted by a replaced operator new.
#include "platform/app/Application.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/scene/World.h"
#include "pools/PoolBase.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "AllocationCounter.h"

namespace Orvane {

class BenchProbe : public Engine::Component {
    ENGINE_COMPONENT(BenchProbe)
public:
    void OnEnable() override { ++enables; }
    int enables = 0;
};
ENGINE_REGISTER_COMPONENT(BenchProbe);

class BenchPool : public PoolBase {
    ENGINE_COMPONENT(BenchPool)
public:
    int Layer() const override { return 23; }
    void CreateHierarchy() override { MakePoolHierarchy("----- Pooled Bench -----"); }
    void Pool() override {
        CreateHierarchy();
        // Several keys, so the lookup by name is not a one-entry map.
        for (const char* key : {"Bullet", "Missile", "Spark", "Coin", "Shield", "Debris", "Smoke", "Laser"}) {
            Engine::GameObject* source = Engine::GameObject::Create(key);
            source->AddComponent<BenchProbe>();
            Engine::GameObject::Create("Trail", source)->AddComponent<BenchProbe>();
            PoolTemplate(key, *source, 64);
        }
    }
};

namespace {

// What a frame does around the pool: first-time starts, then end-of-frame upkeep.
void EndFrame() {
    Engine::World::RunPendingStarts();
    Engine::World::EndOfFrame();
}

// A filled pool after one warm-up frame of traffic, so the engine's own lists have reached their size.
BenchPool& MakePool() {
    Engine::Application::ResetWorld();
    BenchPool* pool = Engine::GameObject::Create("Pool")->AddComponent<BenchPool>();
    pool->Pool();
    for (const char* key : {"Bullet", "Spark"}) {
        std::vector<Engine::GameObject*> out;
        for (int i = 0; i < 64; ++i)
            out.push_back(pool->Spawn(key));
        for (Engine::GameObject* copy : out)
            pool->Despawn(*copy);
    }
    EndFrame();
    return *pool;
}

// One copy out and back in per cycle; a frame boundary every 64 cycles.
void BM_SpawnDespawn(benchmark::State& state) {
    BenchPool& pool = MakePool();
    std::size_t cycles = 0;
    const std::size_t before = BenchAllocations::count;
    for (auto _ : state) {
        Engine::GameObject* copy = pool.Spawn("Spark");
        benchmark::DoNotOptimize(copy);
        pool.Despawn(*copy);
        if (++cycles % 64 == 0) EndFrame();
    }
    state.counters["allocs/cycle"] =
        static_cast<double>(BenchAllocations::count - before) / static_cast<double>(cycles);
    state.SetItemsProcessed(static_cast<std::int64_t>(cycles));
    Engine::Application::ResetWorld();
}
BENCHMARK(BM_SpawnDespawn);

// A burst as in a fire volley: 48 copies out, then all back, then a frame boundary.
void BM_SpawnDespawnBurst(benchmark::State& state) {
    BenchPool& pool = MakePool();
    std::vector<Engine::GameObject*> out(48);
    std::size_t cycles = 0;
    const std::size_t before = BenchAllocations::count;
    for (auto _ : state) {
        for (auto& copy : out)
            copy = pool.Spawn("Bullet");
        for (Engine::GameObject* copy : out)
            pool.Despawn(*copy);
        EndFrame();
        cycles += out.size();
    }
    state.counters["allocs/cycle"] =
        static_cast<double>(BenchAllocations::count - before) / static_cast<double>(cycles);
    state.SetItemsProcessed(static_cast<std::int64_t>(cycles));
    Engine::Application::ResetWorld();
}
BENCHMARK(BM_SpawnDespawnBurst);

// The engine's part of a cycle alone: switching one copy on and off, for comparison with the pool's cycle.
void BM_ActivateDeactivateOnly(benchmark::State& state) {
    BenchPool& pool = MakePool();
    Engine::GameObject* copy = pool.Spawn("Spark");
    std::size_t cycles = 0;
    for (auto _ : state) {
        copy->SetActive(false);
        copy->SetActive(true);
        if (++cycles % 64 == 0) EndFrame();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(cycles));
    Engine::Application::ResetWorld();
}
BENCHMARK(BM_ActivateDeactivateOnly);

} // namespace
} // namespace Orvane

BENCHMARK_MAIN();
