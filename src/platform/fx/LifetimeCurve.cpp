/*
 * Looks up values and colours on key lists by binary search and linear mixing, and reads and
 * writes those lists as content. Both lookups rely on the keys being in time order: loading
 * restores it with SortKeys, while keys handed to a constructor or put straight into the public
 * vectors are used as they stand.
 */
#include "platform/fx/LifetimeCurve.h"

#include "platform/content/Fields.h"

#include <algorithm>

namespace Engine {

namespace {
template <class Key>
void SortKeys(std::vector<Key>& keys) {
    // Stable, so keys that share a time keep their given order and can make a jump.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}
float Mix(float a, float b, float w) {
    return a + (b - a) * w;
}
} // namespace

float LifetimeCurve::Evaluate(float t, float fallback) const {
    if (keys.empty()) return fallback;
    if (!(t > keys.front().time)) return keys.front().value; // also NaN
    if (t >= keys.back().time) return keys.back().value;
    // The returns above leave t strictly between the first and last times, so hi is neither
    // begin() nor end() and hi - 1 exists.
    auto hi =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const CurveKey& k) { return v < k.time; });
    auto lo = hi - 1;
    const float span = hi->time - lo->time;
    // Keys (0, 1) and (0.5, 3) at t 0.25 give weight 0.5 and value 2.
    return span > 0 ? Mix(lo->value, hi->value, (t - lo->time) / span) : hi->value;
}

void LifetimeCurve::Reflect(Fields& f) {
    std::vector<Vector2> points;
    if (!f.Loading())
        for (const CurveKey& k : keys)
            points.push_back({k.time, k.value});
    f.Field("keys", points);
    if (f.Loading()) {
        keys.clear();
        for (const Vector2& p : points)
            keys.push_back({p.x, p.y});
        SortKeys(keys);
    }
}

void GradientKey::Reflect(Fields& f) {
    f.Field("time", time);
    f.Field("color", color);
}

Color LifetimeGradient::Evaluate(float t) const {
    if (keys.empty()) return Color::White();
    if (!(t > keys.front().time)) return keys.front().color;
    if (t >= keys.back().time) return keys.back().color;
    auto hi = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float v, const GradientKey& k) { return v < k.time; });
    auto lo = hi - 1;
    const float span = hi->time - lo->time;
    const float w = span > 0 ? (t - lo->time) / span : 1;
    return {Mix(lo->color.r, hi->color.r, w), Mix(lo->color.g, hi->color.g, w),
            Mix(lo->color.b, hi->color.b, w), Mix(lo->color.a, hi->color.a, w)};
}

void LifetimeGradient::Reflect(Fields& f) {
    f.Field("keys", keys);
    if (f.Loading()) SortKeys(keys);
}

} // namespace Engine
