/*
 * Holds back requests to fire until the clock passes firingTime, then books the next shot before
 * it runs the derived Fire, the sound hook and OnFire, in that order. Rate() is read at each
 * request, but a wait already booked is not rescaled when the rate changes. Firing sounds pass a
 * second gate of their own, the cool-down flag.
 */
#include "weapons/Weapon.h"

#include "level/Level.h"
#include "platform/time/Time.h"

#include <limits>

namespace Orvane {

void Weapon::Awake() {
    SetRateControlMultiplier(1);
    firingTime = Engine::Time::time();
}

void Weapon::SetRateControlMultiplier(float value) {
    rateControlMultiplier = value;
    if (value > 0 && Level::IsFinishedLoading()) firingTime = Engine::Time::time();
}

float Weapon::ComputeWaitTime() const {
    float r = Rate();
    // A rate of zero gives an endless wait instead of a division by zero.
    return r > 0 ? 1.0f / r : std::numeric_limits<float>::infinity();
}

float Weapon::WaitTime() {
    waitTime = ComputeWaitTime();
    return waitTime;
}

void Weapon::FireWhenPossible(Engine::Vector2 agentDirection) {
    if (Rate() <= 0) return;
    double now = Engine::Time::time();
    // The comparison is strict: at 4 shots per second, a shot at 10.0 books 10.25 and the next
    // needs a later time.
    if (now <= firingTime) return;
    waitTime = ComputeWaitTime();
    firingTime = now + waitTime;
    Fire(agentDirection);
    StartFiringSoundRoutine();
    OnFire.Raise(nullptr);
}

void Weapon::PlayFiringSound(const std::string& clip, float volume) {
    if (clip.empty()) return;
    if (SfxCoolDownTime <= 0) {
        if (firingSoundPlayer) firingSoundPlayer(clip, volume);
        return;
    }
    if (isInFiringSfxCooldown) return;
    StartRoutine(FiringSoundCoolDown(&clip, volume));
}

Engine::Routine Weapon::FiringSoundCoolDown(const std::string* clip, float volume) {
    if (firingSoundPlayer) firingSoundPlayer(*clip, volume);
    isInFiringSfxCooldown = true;
    co_await Engine::WaitForSeconds(SfxCoolDownTime);
    isInFiringSfxCooldown = false;
}

} // namespace Orvane
