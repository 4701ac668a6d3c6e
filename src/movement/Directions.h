// Direction enumerations and their conversions from and to vectors, shared by movers, weapons and sprite
// swappers. A vector counts as zero when its squared length is below the engine's vector tolerance.
#pragma once
#include "platform/base/Math.h"

#include <span>

namespace Orvane {

enum class HorizontalDirection { None = 0, Right = 1, Left = 2 };
enum class VerticalDirection { None = 0, Up = 1, Down = 2 };
enum class FourDirection { None = 0, Up = 1, Right = 2, Down = 3, Left = 4 };
enum class EightDirection {
    None = 0,
    Up = 1,
    UpRight = 2,
    Right = 3,
    DownRight = 4,
    Down = 5,
    DownLeft = 6,
    Left = 7,
    UpLeft = 8
};
enum class Axis { X = 0, Y = 1, Z = 2 };
std::span<const char* const> EnumNames(HorizontalDirection);
std::span<const char* const> EnumNames(VerticalDirection);
std::span<const char* const> EnumNames(FourDirection);
std::span<const char* const> EnumNames(EightDirection);
std::span<const char* const> EnumNames(Axis);

class Directions {
public:
    Directions() = delete;
    // (1e-5)^2: below it a vector is the zero vector.
    static constexpr float ZeroSqrTolerance = 9.9999994e-11f;
    static bool IsZero(Engine::Vector2 v) { return v.x * v.x + v.y * v.y < ZeroSqrTolerance; }

    static HorizontalDirection VectorToHorizontalDirection(Engine::Vector2 v);
    static VerticalDirection VectorToVerticalDirection(Engine::Vector2 v);
    static FourDirection VectorToFourDirection(Engine::Vector2 v);
    static EightDirection VectorToEightDirection(Engine::Vector2 v);
    static Engine::Vector2 FourDirectionToVector2(FourDirection d);
    // The diagonals are (±0.5, ±0.5), not unit vectors.
    static Engine::Vector2 EightDirectionToVector2(EightDirection d);
};

} // namespace Orvane
