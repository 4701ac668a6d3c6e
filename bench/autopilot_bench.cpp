// The pilot's cost per frame: one decision over a play field holding N enemy munitions (moving, half of
// them kinematic, half moved by hand so the pilot measures their velocity), N/10 enemies and a few
// pickups. Counts the allocations of the steady frames, which should be none.
#include "input/Autopilot.h"

#include "level/Level.h"
#include "platform/app/Application.h"
#include "platform/base/Random.h"
#include "platform/content/Assets.h"
#include "platform/content/Instantiate.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/GameObject.h"
#include "shell/GameWiring.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <new>
#include <vector>

#include "AllocationCounter.h"

namespace {

struct Moving {
    Engine::GameObject* object;
    Engine::Vector2 velocity;
    Engine::Rigidbody2D* body; // moves itself by its velocity when set
};

std::vector<Moving> BuildField(int munitions) {
    Orvane::WireGameHooks(); // as the game wires them at start
    Engine::Application::ResetWorld();
    Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT);
    Engine::Physics2D::LoadLayerMatrix();
    // The ship must not clear the field by taking hits while it is measured.
    for (int layer : {27, 29, 30})
        Engine::Physics2D::World().SetLayerCollision(25, layer, false);
    Engine::Random::Seed(3);
    Engine::BuildScene(nlohmann::json::parse(R"({"objects": [
      {"name": "Level", "components": [{"type": "Level", "playerLives": 3, "playerMaxLives": 3,
        "playerComp": {"template": "ships/Arrow"}}]},
      {"name": "Field", "components": [{"type": "PlayField", "boundary": [-5, -8, 10, 16]}]}]})"),
                       "bench.json");
    Engine::Application::RunFrame(1.0f / 60);
    std::vector<Moving> moved;
    auto put = [&](int layer, bool kinematic) {
        Engine::GameObject* o = Engine::GameObject::Create("Thing");
        o->SetLayer(layer);
        o->transform.SetPosition({Engine::Random::Range(-5.0f, 5.0f), Engine::Random::Range(-8.0f, 8.0f), 0});
        auto* c = o->AddComponent<Engine::CircleCollider2D>();
        c->isTrigger = true;
        c->radius = 0.15f;
        c->RefreshShape();
        Engine::Vector2 v = Engine::Random::InsideUnitCircle() * 8.0f;
        Engine::Rigidbody2D* body = nullptr;
        if (kinematic) {
            body = o->AddComponent<Engine::Rigidbody2D>();
            body->velocity = v;
        }
        moved.push_back({o, v, body});
    };
    for (int i = 0; i < munitions; ++i)
        put(29, i % 2 == 0);
    for (int i = 0; i < munitions / 10 + 1; ++i)
        put(27, false);
    for (int i = 0; i < 4; ++i)
        put(30, false);
    return moved;
}

// Keeps everything inside the field so the count seen stays the same.
void Move(std::vector<Moving>& moved, float dt) {
    for (Moving& m : moved) {
        Engine::Vector3 p = m.object->transform.position();
        if (!m.body) {
            p.x += m.velocity.x * dt;
            p.y += m.velocity.y * dt;
            m.object->transform.SetPosition(p);
        }
        if ((p.x < -5 && m.velocity.x < 0) || (p.x > 5 && m.velocity.x > 0)) m.velocity.x = -m.velocity.x;
        if ((p.y < -8 && m.velocity.y < 0) || (p.y > 8 && m.velocity.y > 0)) m.velocity.y = -m.velocity.y;
        if (m.body) m.body->velocity = m.velocity;
    }
}

void BM_AutopilotDecide(benchmark::State& state) {
    std::vector<Moving> moved = BuildField(static_cast<int>(state.range(0)));
    Orvane::Autopilot pilot;
    for (int i = 0; i < 10; ++i) { // warm up: the scratch and tracks reach their size
        Move(moved, 1.0f / 60);
        Engine::Application::RunFrame(1.0f / 60);
        pilot.Decide();
    }
    // Frames are stepped outside the timing; only the decision is measured.
    std::size_t decideAllocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Move(moved, 1.0f / 60);
        Engine::Application::RunFrame(1.0f / 60);
        state.ResumeTiming();
        std::size_t start = BenchAllocations::count;
        benchmark::DoNotOptimize(pilot.Decide());
        decideAllocations += BenchAllocations::count - start;
    }
    state.counters["seen"] = pilot.SeenCount();
    state.counters["decideAllocations"] = static_cast<double>(decideAllocations);
}
BENCHMARK(BM_AutopilotDecide)->Arg(50)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
