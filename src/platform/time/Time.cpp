/*
 * Keeps one clock that BeginFrame advances and the getters read, so the values hold still within a
 * frame and a new scale first counts in the next one.
 */
#include "platform/time/Time.h"

namespace Engine::Time {
namespace {
struct Clock {
    double time = 0;
    double unscaledTime = 0;
    float delta = 0;
    float unscaledDelta = 0;
    float scale = 1;
    std::uint64_t frames = 0;
};
Clock clock;
} // namespace

double time() {
    return clock.time;
}
float deltaTime() {
    return clock.delta;
}
float unscaledDeltaTime() {
    return clock.unscaledDelta;
}
double unscaledTime() {
    return clock.unscaledTime;
}
float fixedDeltaTime() {
    return 1.0f / 60.0f;
}
std::uint64_t frameCount() {
    return clock.frames;
}
float timeScale() {
    return clock.scale;
}
void SetTimeScale(float scale) {
    clock.scale = scale < 0 ? 0 : scale;
}

void BeginFrame(float unscaledDelta) {
    // Frames count even at scale 0. A 0.02 s frame at scale 0.5 adds 0.02 to unscaledTime and 0.01
    // to time.
    ++clock.frames;
    clock.unscaledDelta = unscaledDelta;
    clock.unscaledTime += unscaledDelta;
    clock.delta = unscaledDelta * clock.scale;
    clock.time += clock.delta;
}

void Reset() {
    clock = Clock{};
}

} // namespace Engine::Time
