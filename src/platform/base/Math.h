// Small value types shared by the whole engine: vectors, colours and rectangles.
// Angles are degrees counter-clockwise from +x; "zero" for a vector is a squared length below 1e-10.
#pragma once
#include <cmath>
#include <cstdint>

namespace Engine {

constexpr float Pi = 3.14159265358979f;
constexpr float Deg2Rad = Pi / 180.0f;
constexpr float Rad2Deg = 180.0f / Pi;
// A squared length, so it corresponds to a length of about 1e-5, the same cutoff that Normalized
// applies to the plain length.
constexpr float ZeroSqrLength = 9.9999994e-11f;

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Exact comparison of both components, without tolerance; results of arithmetic that differ in
    // the last bit are unequal.
    constexpr bool operator==(const Vector2&) const = default;
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    bool IsZero() const { return SqrMagnitude() < ZeroSqrLength; }
    // The unit vector in the same direction, or zero for a zero vector.
    Vector2 Normalized() const {
        // The cutoff keeps a tiny length from being divided by, which would magnify rounding noise
        // into a direction. (3, 4) has length 5 and gives (0.6, 0.8).
        float m = Magnitude();
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    // 0 gives (1, 0) and 90 gives (0, 1) up to rounding; the result has unit length.
    static Vector2 FromAngle(float degrees) {
        return {std::cos(degrees * Deg2Rad), std::sin(degrees * Deg2Rad)};
    }
    // Rotates counter-clockwise by the given degrees.
    Vector2 Rotated(float degrees) const {
        // Sine and cosine are taken once and serve both components. (1, 0) turned by 90 gives x =
        // 1*0 - 0*1 = 0 and y = 1*1 + 0*0 = 1, up to rounding.
        float c = std::cos(degrees * Deg2Rad), s = std::sin(degrees * Deg2Rad);
        return {x * c - y * s, x * s + y * c};
    }
};
constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vector2 can be passed where a Vector3 is expected, with z = 0. The way
    // back drops z and has to be asked for with xy().
    constexpr Vector3(Vector2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
    constexpr Vector2 xy() const { return {x, y}; }
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr bool operator==(const Vector3&) const = default;
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
};

struct Color {
    // A colour left unset is opaque white, which changes nothing when used as a multiplier.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// An axis-aligned rectangle given by its lower-left corner and its size (y grows upwards).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const Rect&) const = default;
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr bool Contains(Vector2 p) const {
        // All four edges count as inside, so a point on the border shared by two touching
        // rectangles lies in both. A negative width or height contains no point.
        return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax();
    }
    static constexpr Rect FromCenter(Vector2 c, Vector2 size) {
        // Moves from the centre to the stored corner: centre (5, 5) with size (4, 2) gives x = 3,
        // y = 4, and Center() returns (5, 5) again.
        return {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
    }
};

inline float Clamp(float v, float lo, float hi) {
    // Expects lo <= hi. NaN fails both comparisons and comes out unchanged, so this does not
    // filter it.
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float Lerp(float a, float b, float t) {
    // t is not limited to [0, 1]: from 10 to 20, t = 0.5 gives 15 and t = 1.5 goes on to 25.
    return a + (b - a) * t;
}
inline float MoveTowards(float current, float target, float maxDelta) {
    // Landing exactly on the target prevents overshoot and jitter around it: from 9 towards 10
    // with a step of 3 the result is 10, from 0 it is 3. A negative maxDelta moves away from the
    // target.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// Wraps an angle in degrees into (-180, 180].
inline float WrapAngle(float degrees) {
    // fmod keeps the sign of its argument and leaves a value strictly between -360 and 360, so one
    // correction by a full turn is enough. 270 becomes -90; -540 leaves -180, which becomes 180.
    float a = std::fmod(degrees, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a <= -180.0f) a += 360.0f;
    return a;
}

} // namespace Engine
