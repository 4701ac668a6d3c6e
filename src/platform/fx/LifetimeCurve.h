// Values and colours over a normalised time (0 at birth, 1 at death): piecewise-linear keys, flat before
// the first key and after the last. In content a curve is {"keys": [[time, value], ...]} and a gradient
// {"keys": [{"time": 0, "color": "#ffffff"}, ...]}.
#pragma once
#include "platform/base/Math.h"

#include <vector>

namespace Engine {

class Fields;

struct CurveKey {
    float time = 0;
    float value = 0;
};

class LifetimeCurve {
public:
    LifetimeCurve() = default;
    LifetimeCurve(std::initializer_list<CurveKey> k) : keys(k) {}
    static LifetimeCurve Constant(float v) { return LifetimeCurve{{0, v}}; }

    bool Empty() const { return keys.empty(); }
    // `fallback` when the curve has no keys.
    float Evaluate(float t, float fallback = 1) const;
    void Reflect(Fields& f);

    std::vector<CurveKey> keys; // sorted by time
};

struct GradientKey {
    float time = 0;
    Color color = Color::White();
    void Reflect(Fields& f);
};

class LifetimeGradient {
public:
    LifetimeGradient() = default;
    LifetimeGradient(std::initializer_list<GradientKey> k) : keys(k) {}
    bool Empty() const { return keys.empty(); }
    // White when there are no keys.
    Color Evaluate(float t) const;
    void Reflect(Fields& f);

    std::vector<GradientKey> keys; // sorted by time
};

} // namespace Engine
