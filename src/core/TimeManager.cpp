/*
 * Pauses and resumes the game through the engine's time scale. Pauses do not nest: one UnPause
 * ends any number of Pause calls.
 */
#include "core/TimeManager.h"

#include "platform/time/Time.h"

namespace Orvane {

float TimeManager::defaultTimeScale = 1.0f;

void TimeManager::Pause() {
    Engine::Time::SetTimeScale(0);
}
void TimeManager::UnPause() {
    Engine::Time::SetTimeScale(defaultTimeScale);
}
float TimeManager::DefaultTimeScale() {
    return defaultTimeScale;
}
void TimeManager::SetDefaultTimeScale(float value) {
    defaultTimeScale = value;
}

} // namespace Orvane
