/*
 * Turns the time since the last enable into a factor and writes the mover's speed from it every
 * frame. Loading sorts the keys by time, which Evaluate depends on, since it stops at the first
 * key that is not before the time asked for.
 */
#include "movement/MoverSpeedCurveControl.h"

#include "movement/Mover.h"
#include "platform/base/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace Orvane {

ENGINE_REGISTER_COMPONENT(MoverSpeedCurveControl);

void SpeedCurveKey::Reflect(Engine::Fields& f) {
    f.Field("time", time);
    f.Field("value", value);
}

void SpeedCurve::Reflect(Engine::Fields& f) {
    f.Field("keys", keys);
    // Designers may list keys in any order; evaluation walks them by time.
    if (f.Loading())
        std::stable_sort(keys.begin(), keys.end(),
                         [](const SpeedCurveKey& a, const SpeedCurveKey& b) { return a.time < b.time; });
}

// Between keys (0, 1) and (2, 3), time 0.5 is a quarter of the way and gives 1.5. Two keys at one
// time make a jump: the earlier listed value holds at that time, the later one right after it.
float SpeedCurve::Evaluate(float time) const {
    if (keys.empty()) return 1;
    if (time <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const SpeedCurveKey& b = keys[i];
        if (time > b.time) continue;
        const SpeedCurveKey& a = keys[i - 1];
        float span = b.time - a.time;
        return span > 0 ? Engine::Lerp(a.value, b.value, (time - a.time) / span) : b.value;
    }
    return keys.back().value;
}

void MoverSpeedCurveControl::Reflect(Engine::Fields& f) {
    f.Field("curve", curve);
}

void MoverSpeedCurveControl::Awake() {
    mover = gameObject().GetComponent<Mover>();
    if (!mover)
        Engine::Log::Write(
            "MoverSpeedCurveControl: Cannot find a mover to control, please make sure to apply mover "
            "speed curve control to game objects with a mover.");
}

void MoverSpeedCurveControl::OnEnable() {
    TimeOnEnable = static_cast<float>(Engine::Time::time());
}

void MoverSpeedCurveControl::Update() {
    Mover* m = mover.Get();
    if (!m) return;
    float elapsed = static_cast<float>(Engine::Time::time()) - TimeOnEnable;
    // Scales the base Speed, not the current one, which would multiply the factor in again every
    // frame.
    m->SetCurrentSpeed(curve.Evaluate(elapsed) * m->Speed());
}

} // namespace Orvane
