// The treadmill that moves the ground towards the player. This is the part movers need: its speed factor.
#pragma once
#include "platform/scene/Component.h"

namespace Orvane {

class Treadmill : public Engine::Component {
    ENGINE_COMPONENT(Treadmill)
public:
    static Treadmill* Instance() { return instance.Get(); }
    void Awake() override { instance = this; }

    // Scales every speed tied to the scrolling (1 = normal).
    float SpeedMultiplier() const { return speedMultiplier; }
    void SetSpeedMultiplier(float value) { speedMultiplier = value; }

private:
    static inline Engine::Ref<Treadmill> instance;
    float speedMultiplier = 1.0f;
};

} // namespace Orvane
