// Placement at the sides of the play field: which side, which way is into the field, and where.
#pragma once
#include "movement/Directions.h"
#include "platform/base/Math.h"

#include <span>

namespace Orvane {

enum class RectSide { Top = 0, Bottom = 1, Left = 2, Right = 3 };
enum class RectSideRandom { Top = 0, Bottom = 1, Left = 2, Right = 3, Random = 4 };
std::span<const char* const> EnumNames(RectSide);
std::span<const char* const> EnumNames(RectSideRandom);

class IRandomPositionSpawnable;

class SpawnSides {
public:
    SpawnSides() = delete;
    // Random (or anything past Right) draws one of the four sides.
    static RectSide FindRectSideFromRectSideRandom(RectSideRandom side);
    // The direction of entry, pointing into the field.
    static FourDirection FindFourDirectionByRectSide(RectSide side);
    static float FindSpawnZPosition(int depthIndex);
    static Engine::Vector3 FindSpawnPosition(const IRandomPositionSpawnable& spawnable, RectSide side);
    // `ratio` runs along the side from its left or bottom end and is clamped to [0, 1].
    static Engine::Vector3 FindSpawnPosition(int depthIndex, float offset, RectSide side, float ratio);
};

} // namespace Orvane
