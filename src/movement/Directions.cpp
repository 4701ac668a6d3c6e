/*
 * Converts between vectors and the direction enums, and supplies the enums' names in value order.
 * The one-axis conversions look only at a component's sign, while the four-way and eight-way ones
 * cut the circle of Math2D's angles into equal sectors. Converting back gives one fixed vector per
 * direction, so the original length and exact angle are lost.
 */
#include "movement/Directions.h"

#include "movement/Math2D.h"

namespace Orvane {

namespace {
constexpr const char* horizontalNames[] = {"None", "Right", "Left"};
constexpr const char* verticalNames[] = {"None", "Up", "Down"};
constexpr const char* fourNames[] = {"None", "Up", "Right", "Down", "Left"};
constexpr const char* eightNames[] = {"None", "Up",       "UpRight", "Right", "DownRight",
                                      "Down", "DownLeft", "Left",    "UpLeft"};
// Unlike the direction enums, Axis has no None, so X sits at index 0.
constexpr const char* axisNames[] = {"X", "Y", "Z"};
} // namespace

std::span<const char* const> EnumNames(HorizontalDirection) {
    return horizontalNames;
}
std::span<const char* const> EnumNames(VerticalDirection) {
    return verticalNames;
}
std::span<const char* const> EnumNames(FourDirection) {
    return fourNames;
}
std::span<const char* const> EnumNames(EightDirection) {
    return eightNames;
}
std::span<const char* const> EnumNames(Axis) {
    return axisNames;
}

HorizontalDirection Directions::VectorToHorizontalDirection(Engine::Vector2 v) {
    // This is an exact comparison, without the tolerance of IsZero: an x of 0.000001 already reads
    // as Right.
    if (v.x == 0) return HorizontalDirection::None;
    return v.x > 0 ? HorizontalDirection::Right : HorizontalDirection::Left;
}

VerticalDirection Directions::VectorToVerticalDirection(Engine::Vector2 v) {
    if (v.y == 0) return VerticalDirection::None;
    return v.y > 0 ? VerticalDirection::Up : VerticalDirection::Down;
}

FourDirection Directions::VectorToFourDirection(Engine::Vector2 v) {
    // Needed because VectorToDegree returns 90 for the zero vector, which would read as Up.
    if (IsZero(v)) return FourDirection::None;
    float a = Math2D::VectorToDegree(v);
    // Each sector includes its lower bound and excludes its upper one, so exactly 45 is Up and
    // exactly 135 is Left. Right is the remainder because its sector wraps through 0. For example,
    // (1, -2) has an angle of about 296.6 and gives Down.
    if (a >= 45 && a < 135) return FourDirection::Up;
    if (a >= 135 && a < 225) return FourDirection::Left;
    if (a >= 225 && a < 315) return FourDirection::Down;
    return FourDirection::Right;
}

EightDirection Directions::VectorToEightDirection(Engine::Vector2 v) {
    if (IsZero(v)) return EightDirection::None;
    float a = Math2D::VectorToDegree(v);
    // Sectors are 45 degrees wide and centred on their directions, hence the 22.5 offset. (2, 1)
    // at about 26.6 is UpRight, while (3, 1) at about 18.4 falls through to Right.
    if (a >= 22.5f && a < 67.5f) return EightDirection::UpRight;
    if (a >= 67.5f && a < 112.5f) return EightDirection::Up;
    if (a >= 112.5f && a < 157.5f) return EightDirection::UpLeft;
    if (a >= 157.5f && a < 202.5f) return EightDirection::Left;
    if (a >= 202.5f && a < 247.5f) return EightDirection::DownLeft;
    if (a >= 247.5f && a < 292.5f) return EightDirection::Down;
    if (a >= 292.5f && a < 337.5f) return EightDirection::DownRight;
    return EightDirection::Right;
}

Engine::Vector2 Directions::FourDirectionToVector2(FourDirection d) {
    switch (d) {
    case FourDirection::Up:
        return {0, 1};
    case FourDirection::Right:
        return {1, 0};
    case FourDirection::Down:
        return {0, -1};
    case FourDirection::Left:
        return {-1, 0};
    // None and values outside the enum give the zero vector.
    default:
        return {0, 0};
    }
}

// Diagonals are about 0.71 long, so a caller that scales the result without normalizing it covers
// less distance on them.
Engine::Vector2 Directions::EightDirectionToVector2(EightDirection d) {
    switch (d) {
    case EightDirection::Up:
        return {0, 1};
    case EightDirection::UpRight:
        return {0.5f, 0.5f};
    case EightDirection::Right:
        return {1, 0};
    case EightDirection::DownRight:
        return {0.5f, -0.5f};
    case EightDirection::Down:
        return {0, -1};
    case EightDirection::DownLeft:
        return {-0.5f, -0.5f};
    case EightDirection::Left:
        return {-1, 0};
    case EightDirection::UpLeft:
        return {-0.5f, 0.5f};
    default:
        return {0, 0};
    }
}

} // namespace Orvane
