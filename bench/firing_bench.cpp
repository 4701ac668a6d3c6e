// The player's top weapon stage and 50 enemies firing for 60 simulated seconds: the median frame's
// simulation time and the heap allocations per frame once the pools have grown to the level's needs.
#include "agents/AgentCollidable.h"
#include "agents/Player.h"
#include "core/ProjectConstants.h"
#include "level/Level.h"
#include "platform/app/Application.h"
#include "platform/base/Random.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Instantiate.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/World.h"
#include "pools/MunitionPoolEnemy.h"
#include "pools/MunitionPoolPlayer.h"
#include "shell/GameWiring.h"
#include "weapons/WeaponMunitionPlayer.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "AllocationCounter.h"
#include "agents/Enemy.h"

namespace Orvane {

// An adversary that shrugs off hits, so the fire never stops.
class BenchEnemy : public Enemy {
    ENGINE_COMPONENT(BenchEnemy)
protected:
    // Enemy's own handler is not called, so nothing here lowers the health. The bullet's object
    // only goes back to the player's pool, to be used again. Without a pool the hit does nothing.
    void HitByOpposingFactionMunition(Engine::Collider2D& collider) override {
        if (auto* pool = MunitionPoolPlayer::Instance()) pool->Despawn(&collider.gameObject());
    }
};
// The scene JSON asks for this class by the text BenchEnemy, so the class name and that text must
// change together.
ENGINE_REGISTER_COMPONENT(BenchEnemy);

namespace {

// path is where the object will sit in the scene tree: its bare name for a root,
// Adversaries/Indexed for a child. The weapon slot refers to the gun through it, as in Enemy
// 7/Gun. Both texts are pasted into the JSON unescaped, so they must hold no quotes or
// backslashes.
nlohmann::json EnemyObject(const std::string& name, const std::string& path, float x, float y) {
    return nlohmann::json::parse(R"({ "name": ")" + name + R"(", "layer": 27, "position": [)" +
                                 std::to_string(x) + ", " + std::to_string(y) + R"(, 0],
      "components": [
        { "type": "CircleCollider2D", "isTrigger": true, "radius": 0.45 },
        { "type": "Rigidbody2D" },
        { "type": "BenchEnemy", "health": 5, "munitionWeapons": [ { "object": ")" +
                                 path + R"(/Gun", "component": "WeaponMunitionEnemy" } ] },
        { "type": "EnemyShooter" } ],
      "children": [ { "name": "Gun", "components": [ { "type": "WeaponMunitionEnemy", "stage":
        { "Rate": 1.2, "MunitionTemplate": { "template": "munitions/EnemyBullet" }, "BulletsNumber": 3,
          "ArcAngleSpread": 30 } } ] } ] })");
}

void BuildLevel() {
    Orvane::WireGameHooks(); // as the game wires them at start
    Engine::Application::ResetWorld();
    Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT);
    Engine::Random::Seed(7);
    // Loaded before the pair below is switched off, so that the loaded matrix cannot undo it.
    Engine::Physics2D::LoadLayerMatrix();
    // The ship is not the subject here: keep it alive under the enemies' fire.
    Engine::Physics2D::World().SetLayerCollision(ProjectLayers::Player, ProjectLayers::EnemyMunition, false);
    // Order counts in this list: the code below reaches Adversaries by its index, 2.
    nlohmann::json scene = nlohmann::json::parse(R"({ "objects": [
      { "name": "Level", "components": [ { "type": "Level", "playerLives": 3,
          "playerComp": { "template": "ships/Arrow" }, "spawnYPositionRatio": 0.1 } ] },
      { "name": "Play Field", "components": [ { "type": "PlayField", "boundary": [-4.5, -8, 9, 16] } ] },
      { "name": "Adversaries", "components": [ { "type": "EnemyPool" } ] },
      { "name": "Player Munition", "components": [ { "type": "MunitionPoolPlayer" } ] },
      { "name": "Enemy Munition", "components": [ { "type": "MunitionPoolEnemy" } ] } ] })");
    // One hand-placed enemy under the pool gets the enemies' munition pooled.
    scene["objects"][2]["children"] =
        nlohmann::json::array({EnemyObject("Indexed", "Adversaries/Indexed", 0, 30)});
    // Five rows of ten, x from -4 to 4 and y from 3 to 7. Enemy 23 is in column 3, row 2, so it
    // stands at x = -4 + 8 * 3 / 9 = -1.33, y = 5. These are roots, so name and path are the same.
    for (int i = 0; i < 50; ++i)
        scene["objects"].push_back(EnemyObject("Enemy " + std::to_string(i), "Enemy " + std::to_string(i),
                                               -4.0f + 8.0f * static_cast<float>(i % 10) / 9.0f,
                                               3.0f + static_cast<float>(i / 10)));
    Engine::BuildScene(scene, "firing_bench.json");
    Engine::Application::RunFrame(1 / 60.f);
    // The enemies were switched on while the level loaded; in play they come in loaded.
    for (const auto& root : Engine::World::ActiveScene().Roots())
        if (root->Name().rfind("Enemy ", 0) == 0) {
            root->SetActive(false);
            root->SetActive(true);
        }
    // The cast passes over empty slots and other kinds of weapon. Stages count from 0: with five
    // of them the last has index 4.
    for (const auto& slot : Level::Instance()->PlayerComp()->MunitionWeapons())
        if (auto* weapon = dynamic_cast<WeaponMunitionPlayer*>(slot.Get()))
            weapon->SetStageIndex(static_cast<int>(weapon->Stages().size()) - 1);
}

// The request to fire comes before the frame runs, so a shot it makes takes part in that same
// frame. The ship is looked up anew on each call and no pointer to it is kept between frames.
void FireAndStep() {
    for (const auto& slot : Level::Instance()->PlayerComp()->MunitionWeapons())
        if (auto* weapon = slot.Get()) weapon->FireWhenPossible({0, 1});
    Engine::Application::RunFrame(1 / 60.f);
}

void BM_FiringMinute(benchmark::State& state) {
    // 1200 frames, 20 simulated seconds, run before anything is counted.
    constexpr int warmUpFrames = 20 * 60;
    constexpr int measuredFrames = 60 * 60;
    // Sized up front, so storing a frame's time allocates nothing inside the counted span.
    std::vector<double> frameMicros(measuredFrames);
    for (auto _ : state) {
        state.PauseTiming();
        BuildLevel();
        for (int i = 0; i < warmUpFrames; ++i)
            FireAndStep();
        state.ResumeTiming();
        std::size_t before = BenchAllocations::count;
        for (int i = 0; i < measuredFrames; ++i) {
            auto start = std::chrono::steady_clock::now();
            FireAndStep();
            frameMicros[static_cast<std::size_t>(i)] =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        }
        // Read before the results are worked out, so the counters' own allocations stay out of it.
        std::size_t made = BenchAllocations::count - before;
        state.PauseTiming();
        // Only the middle element, index 1800 of 3600, has to land in its sorted place. The rest
        // is left shuffled, which does no harm because a new iteration overwrites every entry.
        std::nth_element(frameMicros.begin(), frameMicros.begin() + measuredFrames / 2, frameMicros.end());
        state.counters["median_frame_us"] = frameMicros[measuredFrames / 2];
        state.counters["allocs_per_frame"] = static_cast<double>(made) / measuredFrames;
        state.counters["enemy_bullets_queued"] =
            static_cast<double>(MunitionPoolEnemy::Instance()->QueuedCount("EnemyBullet"));
        // The benchmark loop stops the timer itself when it ends, so the timer must be running
        // again here.
        state.ResumeTiming();
    }
}
// One iteration already simulates 4800 frames, so the library is kept from choosing a larger
// number.
BENCHMARK(BM_FiringMinute)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace Orvane

BENCHMARK_MAIN();
