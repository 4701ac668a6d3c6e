/*
 * Runs the game one frame at a time: RunFrame clamps the real frame length, advances the clock and
 * spends game time in fixed steps before the per-frame updates. The accumulator carries unspent
 * time to the next frame. Quitting is only a flag here, which RunFrame does not read.
 */
#include "platform/app/Application.h"

#include "platform/physics/Physics2D.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/time/Routine.h"
#include "platform/time/Time.h"

namespace Engine::Application {
namespace {
Hooks hooks;
bool quit = false;
float accumulator = 0;
} // namespace

void SetHooks(Hooks h) {
    hooks = std::move(h);
}

void RunFrame(float unscaledDelta) {
    if (unscaledDelta > MaxFrameTime) unscaledDelta = MaxFrameTime;
    if (unscaledDelta < 0) unscaledDelta = 0;
    Time::BeginFrame(unscaledDelta);
    if (hooks.beginFrame) hooks.beginFrame();
    World::RunPendingStarts();

    const float step = Time::fixedDeltaTime();
    accumulator += Time::deltaTime();
    int steps = 0;
    // A small tolerance keeps exact 1/60 s frames at exactly one step each.
    while (accumulator >= step * 0.999f && steps < MaxFixedStepsPerFrame) {
        World::FixedUpdate();
        Physics2D::Step(step);
        accumulator -= step;
        ++steps;
    }
    // At the step cap the leftover time is dropped, so a slow frame leaves no backlog for later
    // ones.
    if (steps == MaxFixedStepsPerFrame) accumulator = 0;
    // The tolerance can take slightly more than was there.
    if (accumulator < 0) accumulator = 0;

    World::RunPendingStarts();
    World::Update();
    Routines::Tick();
    World::LateUpdate();
    if (hooks.render) hooks.render();
    World::EndOfFrame();
    SceneManager::ProcessPendingLoads();
}

void Quit() {
    quit = true;
}
bool QuitRequested() {
    return quit;
}
void ResetQuit() {
    quit = false;
}

void ResetWorld() {
    SceneManager::Reset();
    World::Reset();
    Physics2D::ResetWorld(); // after the objects: their colliders let go of bodies in the old world
    Routines::Clear();
    Time::Reset();
    accumulator = 0;
    quit = false;
}

} // namespace Engine::Application
