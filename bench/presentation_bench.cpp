// The presentation layer under load for 60 simulated seconds: the busiest level's drifters crossing
// and returning to their pool, and a feedback list played on one of 40 sprites every frame (shake, tint,
// punch and flash, so about 40 lists run at once). Reports the median frame's time and the heap
// allocations per frame once everything is warm.
#include "backgrounds/BackgroundObjectsSpawner.h"
#include "platform/app/Application.h"
#include "platform/base/Random.h"
#include "platform/content/Instantiate.h"
#include "platform/fx/FeedbackEffects.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/World.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"

namespace {

// Borrowed pointers into the active scene, in sprite number order. BuildScene refills them each
// time it replaces the world.
std::vector<Engine::GameObject*> targets;
std::shared_ptr<Engine::FeedbackEffects> hit;

void BuildScene() {
    Engine::Application::ResetWorld();
    Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT);
    Engine::Random::Seed(11);
    Engine::Physics2D::LoadLayerMatrix();
    // The drifter layers exactly as the horizontal level has them.
    nlohmann::json level = Engine::Content::ReadJson("scenes/Infinite.json");
    nlohmann::json layers;
    // The entry is found by name, but its layers are read from its first component, so that order
    // matters in the level file. Without a match, `layers` stays null and goes into the scene as
    // null.
    for (const auto& object : level["objects"])
        if (object.value("name", "") == "Background Objects")
            layers = object["components"][0]["RandomObjectsLayers"];
    nlohmann::json scene = nlohmann::json::parse(R"({ "objects": [
      { "name": "Level", "components": [ { "type": "Level", "levelType": "HorizontalScrolling2D" } ] },
      { "name": "Main Camera", "components": [ { "type": "Camera" }, { "type": "LevelCamera" } ] },
      { "name": "Backgrounds", "components": [ { "type": "ScrollingBackground", "backgroundLayers": [
          { "Backgrounds": [ { "Template": { "template": "backgrounds/StarfieldWide" }, "Count": 2 } ],
            "Speed": 0.8, "AfterSequenceEnds": "LoopSequence" } ] }, { "type": "Treadmill" } ] },
      { "name": "Play Field", "components": [ { "type": "PlayField" } ] },
      { "name": "Despawning Field", "components": [ { "type": "DespawningField", "offset": 2 } ] },
      { "name": "Background Objects", "components": [ { "type": "BackgroundObjectsSpawner" } ] } ] })");
    // Index 5 is "Background Objects", counted from zero in the literal above; an object inserted
    // before it there shifts this index.
    scene["objects"][5]["components"][0]["RandomObjectsLayers"] = layers;
    // The number is spliced between two raw strings: i = 3 gives "Sprite 3", the name the lookup
    // below asks for.
    for (int i = 0; i < 40; ++i)
        scene["objects"].push_back(nlohmann::json::parse(R"({ "name": "Sprite )" + std::to_string(i) +
                                                         R"(", "components": [ { "type": "SpriteRenderer",
              "sprite": "sprites/enemy_drone.json" } ] })"));
    Engine::BuildScene(scene, "presentation_bench.json");
    targets.clear();
    for (int i = 0; i < 40; ++i)
        targets.push_back(Engine::World::ActiveScene().Find("Sprite " + std::to_string(i)));
    hit = std::make_shared<Engine::FeedbackEffects>();
    for (auto kind : {Engine::FeedbackKind::CameraShake, Engine::FeedbackKind::SpriteFlash,
                      Engine::FeedbackKind::ScalePunch, Engine::FeedbackKind::ScreenFlash}) {
        Engine::FeedbackEffect e;
        e.kind = kind;
        // At 1/60 s a frame, 0.6 s is 36 frames, shorter than the 40 frames between two plays on
        // the same sprite.
        e.duration = 0.6f;
        hit->effects.push_back(e);
    }
}

// Takes the sprites in turn: frames 0 and 40 both play on sprite 0. `targets` must be filled
// first, as an empty list would make this a modulo by zero.
void Step(std::uint64_t frame) {
    Engine::FeedbackPlayer::Play(hit, targets[frame % targets.size()]);
    Engine::Application::RunFrame(1 / 60.f);
}

void BM_PresentationMinute(benchmark::State& state) {
    constexpr int warmUpFrames = 20 * 60;
    constexpr int measuredFrames = 60 * 60;
    // Sized before the loop, so storing a frame's time allocates nothing while allocations are
    // counted.
    std::vector<double> frameMicros(measuredFrames);
    for (auto _ : state) {
        state.PauseTiming();
        BuildScene();
        std::uint64_t frame = 0;
        for (int i = 0; i < warmUpFrames; ++i)
            Step(frame++);
        state.ResumeTiming();
        // Both starting figures are taken after the warm-up, which keeps its 1200 frames out of
        // the differences below.
        const std::size_t before = BenchAllocations::count;
        const int sentBefore = Orvane::BackgroundObjectsSpawner::Instance()->SpawnedCount();
        for (int i = 0; i < measuredFrames; ++i) {
            const auto start = std::chrono::steady_clock::now();
            Step(frame++);
            frameMicros[static_cast<std::size_t>(i)] =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        }
        // Read straight after the last frame, before the reporting below can add allocations of
        // its own.
        const std::size_t made = BenchAllocations::count - before;
        state.PauseTiming();
        // Only the middle element has to be in place, so a full sort is not needed. With 3600
        // frames that is index 1800, the upper of the two middle values.
        std::nth_element(frameMicros.begin(), frameMicros.begin() + measuredFrames / 2, frameMicros.end());
        state.counters["median_frame_us"] = frameMicros[measuredFrames / 2];
        state.counters["allocs_per_frame"] = static_cast<double>(made) / measuredFrames;
        state.counters["drifters_sent"] =
            Orvane::BackgroundObjectsSpawner::Instance()->SpawnedCount() - sentBefore;
        // A snapshot after the last frame, not an average over the run.
        state.counters["lists_playing"] =
            static_cast<double>(Engine::FeedbackPlayer::Instance()->PlayingCount());
        // The library's loop stops the timer itself when it ends, so the timer has to be running
        // again here.
        state.ResumeTiming();
    }
}
// One iteration already covers 3600 frames, and its reported time is for all of them together; the
// per-frame figures are in the counters.
BENCHMARK(BM_PresentationMinute)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
