// Drives the speed of the mover on the same object along a designer curve of factors over the time since
// the object was last enabled, so a pooled enemy replays its curve from the start on every spawn.
#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <vector>

namespace Orvane {

class Mover;

// One point of a speed curve.
struct SpeedCurveKey {
    float time = 0;
    float value = 1;
    void Reflect(Engine::Fields& f);
};

// A factor over time, linear between its keys and flat beyond the first and last; 1 with no keys.
struct SpeedCurve {
    std::vector<SpeedCurveKey> keys;
    void Reflect(Engine::Fields& f);
    float Evaluate(float time) const;
};

class MoverSpeedCurveControl : public Engine::Component {
    ENGINE_COMPONENT(MoverSpeedCurveControl)
public:
    void Reflect(Engine::Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    float TimeOnEnable = 0;

private:
    SpeedCurve curve;
    Engine::Ref<Mover> mover;
};

} // namespace Orvane
