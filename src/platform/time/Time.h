// Game time. Game time advances by the frame time scaled by `timeScale`; a paused game (scale 0) stands
// still, and so does every routine that waits on it.
#pragma once
#include <cstdint>

namespace Engine::Time {

double time();     // game seconds since the run began
float deltaTime(); // game seconds of this frame (scaled)
float unscaledDeltaTime();
double unscaledTime();
float fixedDeltaTime(); // game seconds of one physics step
std::uint64_t frameCount();
float timeScale();
void SetTimeScale(float scale);

// Called by the main loop once per frame with the real (unscaled) frame length.
void BeginFrame(float unscaledDelta);
// Resets the clock (new run or test).
void Reset();

} // namespace Engine::Time
