/*
 * Puts the engine's shared state back to a known start and drives it in fixed frames, so tests can
 * build scenes and read the log without leftovers from one another.
 */
#include "support/TestWorld.h"

#include "core/TimeManager.h"
#include "level/CurrentMultiplier.h"
#include "level/MultiplierData.h"
#include "platform/base/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"

#include <nlohmann/json.hpp>

namespace Testing {

void ResetWorld() {
    Engine::Application::ResetWorld();
    Engine::Log::Clear();
    // The root is put back on each reset, so a test that wants other content sets its own
    // afterwards.
    Engine::Content::SetRoot(ORVANE_SOURCE_DIR "/tests/fixtures/content");
    Engine::Random::Seed(1);
    Orvane::TimeManager::SetDefaultTimeScale(1.0f);
    // Neutral difficulty factors, so what one test publishes does not reach the next.
    const Orvane::MultiplierData neutral;
    Orvane::CurrentMultiplier::SetData(&neutral);
}

void RunFrames(int count) {
    for (int i = 0; i < count; ++i)
        Engine::Application::RunFrame(1.0f / 60.0f);
}

void RunSeconds(double seconds) {
    // The microsecond of slack spares an extra frame when rounding leaves the clock just short of
    // the end.
    double end = Engine::Time::time() + seconds - 1e-6;
    // If game time stands still, the loop ends after a million frames instead of hanging.
    int guard = 0;
    while (Engine::Time::time() < end && guard++ < 1'000'000)
        Engine::Application::RunFrame(1.0f / 60.0f);
}

void BuildScene(const std::string& json) {
    try {
        Engine::BuildScene(nlohmann::json::parse(json), "test.json");
    } catch (const std::exception& e) {
        // A non-fatal failure: the calling test still runs on.
        ADD_FAILURE() << e.what();
    }
}

int CountLogLines(const std::string& fragment) {
    int n = 0;
    for (const auto& line : Engine::Log::Lines())
        if (line.find(fragment) != std::string::npos) ++n;
    return n;
}

Engine::GameObject* RootNamed(const std::string& name) {
    for (const auto& root : Engine::World::ActiveScene().Roots())
        if (root->Name() == name) return root.get();
    return nullptr;
}

} // namespace Testing
