// Flight for 60 simulated seconds: 100 enemies on curve paths, 60 on looping waypoint routes that swap their
// sprites by direction, 40 aiming turrets and the shipped ship banking and leaning as it weaves. Reports the
// median frame's simulation time and the heap allocations per frame once everything is in flight.
#include "level/Level.h"
#include "platform/app/Application.h"
#include "platform/base/Random.h"
#include "platform/content/Instantiate.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/World.h"
#include "shell/GameWiring.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "AllocationCounter.h"

namespace Orvane {
namespace {

// Roots that Step switches back on and the height check reads. The scene owns them, so the
// pointers go stale when BuildLevel resets the world. BuildLevel runs its own frame directly
// rather than through Step, so the old pointers are not followed before the list is refilled.
std::vector<Engine::GameObject*> flyers;

// Gives a JSON array with z at 0; std::to_string writes six decimals, so At(-4, 5) is [-4.000000,
// 5.000000, 0].
std::string At(float x, float y) {
    // Built in place: GCC 12 warns falsely on the shorter form.
    std::string text("[");
    text += std::to_string(x);
    text += ", ";
    text += std::to_string(y);
    text += ", 0]";
    return text;
}

void BuildLevel() {
    Orvane::WireGameHooks(); // as the game wires them at start
    Engine::Application::ResetWorld();
    Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT);
    // A fixed seed, set again for each level built, starts the random numbers from the same point
    // every time.
    Engine::Random::Seed(7);
    Engine::Physics2D::LoadLayerMatrix();
    nlohmann::json scene = nlohmann::json::parse(R"({ "objects": [
      { "name": "Level", "components": [ { "type": "Level", "playerLives": 3,
          "playerComp": { "template": "ships/Arrow" }, "spawnYPositionRatio": 0.2 } ] },
      { "name": "Play Field", "components": [ { "type": "PlayField", "boundary": [-4.5, -8, 9, 16] } ] } ] })");
    // Only the first control point differs: x runs from -4 to 3.92 in steps of 0.08, at y = 9, one
    // unit above the field's top. The later points are shared: they go round a loop about (0, 2),
    // then down to y = -12, below the field's bottom at -8.
    for (int i = 0; i < 100; ++i) {
        const float x = -4.0f + 0.08f * static_cast<float>(i);
        scene["objects"].push_back(nlohmann::json::parse(
            R"({ "name": "Looper", "components": [
              { "type": "SpriteRenderer", "sprite": "sprites/enemy_swooper.json" },
              { "type": "CurveMover", "speed": 4, "isFollowingDirection": true, "CurvePath": { "ControlPoints": [
                [)" +
            std::to_string(x) + R"(, 9], [3.5, 6], [2, 4], [2, 2], [2, 0.9], [1.1, 0], [0, 0], [-1.1, 0],
                [-2, 0.9], [-2, 2], [-2, 3.1], [-1.1, 4], [0, 4], [1.1, 4], [2, 3.1], [2, 2], [2, 0.9], [1.5, -5],
                [0.5, -12] ] } } ] })"));
    }
    // Each route is a triangle of three stops, with a short wait at the second. For i = 10, y is
    // -4 and the stops are (-3, -4), (3, -4) and (0, -2). The last carrier has y = 5.8, so its
    // highest stop, 7.8, is still inside the field. Odd ones get LoopBackAndForth, even ones
    // ContinueLoop; the raw strings carry the quotes that the JSON needs.
    for (int i = 0; i < 60; ++i) {
        const float y = -6.0f + 0.2f * static_cast<float>(i);
        scene["objects"].push_back(nlohmann::json::parse(
            R"({ "name": "Carrier", "components": [
              { "type": "SpriteRenderer", "sprite": "sprites/enemy_carrier.json" },
              { "type": "WaypointMover", "speed": 3, "mode": )" +
            std::string(i % 2 ? R"("LoopBackAndForth")" : R"("ContinueLoop")") + R"(, "waypoints": [
                { "Position": [-3, )" +
            std::to_string(y) + R"(] }, { "Position": [3, )" + std::to_string(y) +
            R"(], "WaitTime": 0.2 }, { "Position": [0, )" + std::to_string(y + 2) + R"(] } ] },
              { "type": "SpriteSwapperByEightDirection",
                "up": { "sprite": "sprites/enemy_carrier.json" }, "down": { "sprite": "sprites/enemy_carrier.json" },
                "right": { "sprite": "sprites/enemy_carrier_turn.json" },
                "left": { "sprite": "sprites/enemy_carrier_turn.json", "isFlippedHorizontally": true },
                "UpRight": { "sprite": "sprites/enemy_carrier_turn.json" },
                "DownRight": { "sprite": "sprites/enemy_carrier_turn.json" },
                "UpLeft": { "sprite": "sprites/enemy_carrier_turn.json", "isFlippedHorizontally": true },
                "DownLeft": { "sprite": "sprites/enemy_carrier_turn.json", "isFlippedHorizontally": true } } ] })"));
    }
    // x runs from -4 to 3.8 while y cycles through 5, 6 and 7: turret 10 stands at (-2, 6).
    // Turrets are not gathered in flyers.
    for (int i = 0; i < 40; ++i)
        scene["objects"].push_back(nlohmann::json::parse(
            R"({ "name": "Turret", "position": )" +
            At(-4.0f + 0.2f * static_cast<float>(i), 5.0f + static_cast<float>(i % 3)) + R"(, "components": [
              { "type": "SpriteRenderer", "sprite": "sprites/enemy_turret.json" },
              { "type": "FocusRotator", "turnSpeed": 30 } ] })"));
    Engine::BuildScene(scene, "flight_bench.json");
    Engine::Application::RunFrame(1 / 60.f);
    // Drops the pointers into the previous world before the new roots are gathered.
    flyers.clear();
    // Switched on while the level loaded; in play they come in loaded.
    for (const auto& root : Engine::World::ActiveScene().Roots())
        if (root->Name() == "Looper" || root->Name() == "Carrier") {
            root->SetActive(false);
            root->SetActive(true);
            // Chosen by name, so the names in the JSON above and in this test must stay the same.
            flyers.push_back(root.get());
        }
}

// The ship weaves left and right; curve flyers that reached their path's end come straight back.
void Step(int frame) {
    // The axis is set between BeginFeed and EndFeed, and the feed is closed before the frame that
    // is to use it. The division is whole: frames 0 to 44 give -1, frames 45 to 89 give 1, so the
    // ship changes direction every 0.75 seconds.
    Engine::Input& input = Engine::Input::Instance();
    input.BeginFeed();
    input.SetScriptedAxis(Engine::NamedAxis::Horizontal, (frame / 45) % 2 ? 1.0f : -1.0f);
    input.EndFeed(1 / 60.f);
    Engine::Application::RunFrame(1 / 60.f);
    // Looked at after the frame, so a flyer that was switched off during it is active again before
    // the next one. The cost of this falls inside the measured step.
    for (Engine::GameObject* flyer : flyers)
        if (!flyer->activeSelf()) flyer->SetActive(true);
}

void BM_FlightMinute(benchmark::State& state) {
    // 600 frames, 10 simulated seconds, to get everything moving before the count starts.
    constexpr int warmUpFrames = 10 * 60;
    constexpr int measuredFrames = 60 * 60;
    // Takes its memory here, outside the counted span; the loop below only writes into it.
    std::vector<double> frameMicros(measuredFrames);
    for (auto _ : state) {
        state.PauseTiming();
        BuildLevel();
        for (int i = 0; i < warmUpFrames; ++i)
            Step(i);
        state.ResumeTiming();
        std::size_t before = BenchAllocations::count;
        for (int i = 0; i < measuredFrames; ++i) {
            auto start = std::chrono::steady_clock::now();
            // The frame number carries on from the warm-up instead of starting at 0, so the ship's
            // weave continues unbroken.
            Step(warmUpFrames + i);
            frameMicros[static_cast<std::size_t>(i)] =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        }
        // Taken before the counters below are filled in, as those may allocate too.
        std::size_t made = BenchAllocations::count - before;
        state.PauseTiming();
        // Puts the median at index 1800 without sorting the rest; the order of the frames is lost,
        // and nothing below needs it.
        std::nth_element(frameMicros.begin(), frameMicros.begin() + measuredFrames / 2, frameMicros.end());
        state.counters["median_frame_us"] = frameMicros[measuredFrames / 2];
        state.counters["allocs_per_frame"] = static_cast<double>(made) / measuredFrames;
        // Spread over the field rather than parked: the flyers really fly.
        float lowest = 1e9f, highest = -1e9f;
        // The two limits start far outside any height in the scene, so the first flyer replaces
        // both. With flyers from -7 to 8.5 the reported spread is 15.5; a value near 0 would mean
        // they sit at one height.
        for (Engine::GameObject* flyer : flyers) {
            lowest = std::min(lowest, flyer->transform.position().y);
            highest = std::max(highest, flyer->transform.position().y);
        }
        state.counters["flyers_height_spread"] = highest - lowest;
        // The timer has to be running when the loop comes round, since the library stops it at the
        // end.
        state.ResumeTiming();
    }
}
// A single iteration is 4200 frames and yields its own median, so it is not repeated.
BENCHMARK(BM_FlightMinute)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace Orvane

// Defines main(), so it stays outside the namespaces.
BENCHMARK_MAIN();
