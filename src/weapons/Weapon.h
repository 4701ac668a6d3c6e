// The base of every weapon: turns requests to fire into shots at a limited cadence.
//
// The gate is one comparison of the game clock against the time of the next allowed shot, scheduled from
// the frame of the last shot, so a weapon fires at most once per frame and a paused clock fires nothing.
#pragma once
#include "core/CoreDelegate.h"
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

#include <string>
#include <utility>

namespace Orvane {

class Weapon : public Engine::Component {
public:
    // Plays a one-shot firing sound; installed by the sound-effect pool (none: weapons are silent).
    using FiringSoundPlayer = void (*)(const std::string& clip, float volume);
    // Returns the player it replaces.
    static FiringSoundPlayer SetFiringSoundPlayer(FiringSoundPlayer player) {
        return std::exchange(firingSoundPlayer, player);
    }

    // Its firing effects subscribe as a pooled copy first wakes, in play; the room is made with the copy.
    Weapon() { OnFire.Reserve(2); }
    CoreEvent OnFire;

    void Awake() override;

    // Shots per second, with the runtime and difficulty factors.
    virtual float Rate() const = 0;
    // Fires at most once per call, and only once the interval since the last shot has passed.
    void FireWhenPossible(Engine::Vector2 agentDirection);

    float RateControlMultiplier() const { return rateControlMultiplier; }
    // A positive factor once the level runs also frees the next shot, so a weapon resumes at once.
    void SetRateControlMultiplier(float value);
    double FiringTime() const { return firingTime; }
    void SetFiringTime(double value) { firingTime = value; }
    float WaitTime();

    int BulletsNumber = 0;
    float ArcAngleSpread = 0;
    float SfxCoolDownTime = 0;

protected:
    virtual void Fire(Engine::Vector2 agentDirection) = 0;
    virtual void StartFiringSoundRoutine() = 0;
    // The cool-down rule shared by every weapon family.
    void PlayFiringSound(const std::string& clip, float volume);
    float ComputeWaitTime() const;

    float rate = 0;
    float rateControlMultiplier = 1;
    double firingTime = 0;
    float waitTime = 0;
    bool isInFiringSfxCooldown = false;

private:
    Engine::Routine FiringSoundCoolDown(const std::string* clip, float volume);
    static inline FiringSoundPlayer firingSoundPlayer = nullptr;
};

} // namespace Orvane
