// The main loop. One frame: input, Start for new components, fixed physics steps (FixedUpdate, the step,
// contacts), Update, timed routines, LateUpdate, drawing, end-of-frame destruction, a pending scene load.
//
// Game logic advances on game time with fixed physics steps, so the game plays at the same speed at any
// display rate; a slow frame is capped so the game does not jump. Backends plug in through hooks: the
// headless run feeds fixed 1/60 s frames as fast as the CPU allows.
#pragma once
#include <cstdint>
#include <functional>

namespace Engine::Application {

constexpr float MaxFrameTime = 0.1f; // longer frames are played as this long
constexpr int MaxFixedStepsPerFrame = 6;

struct Hooks {
    std::function<void()> beginFrame; // input
    std::function<void()> render;
};
void SetHooks(Hooks hooks);

// Runs one whole frame with the given real frame length.
void RunFrame(float unscaledDelta);

void Quit();
bool QuitRequested();
void ResetQuit();

// Clears the world, clock, routines and scene loads for a new run or test.
void ResetWorld();

} // namespace Engine::Application
