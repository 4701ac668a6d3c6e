/*
 * Turns a side of the play field into an entry direction and a spawn point. A random side is first
 * resolved to a real one, and that result should feed both the direction and the position so that
 * they agree. Positions combine a ratio along the side, an offset outwards from it and a depth
 * that depends on the level being 2D.
 */
#include "spawning/SpawnSides.h"

#include "agents/Player.h"
#include "level/Level.h"
#include "platform/base/Random.h"
#include "space/PlayField.h"
#include "spawning/IRandomPositionSpawnable.h"

namespace Orvane {

namespace {
// Listed in the order of the enum values, so a value can index its name.
constexpr const char* sideNames[] = {"Top", "Bottom", "Left", "Right"};
constexpr const char* sideRandomNames[] = {"Top", "Bottom", "Left", "Right", "Random"};

float LerpClamped(float a, float b, float t) {
    return Engine::Lerp(a, b, Engine::Clamp(t, 0.0f, 1.0f));
}
} // namespace

std::span<const char* const> EnumNames(RectSide) {
    return sideNames;
}
std::span<const char* const> EnumNames(RectSideRandom) {
    return sideRandomNames;
}

RectSide SpawnSides::FindRectSideFromRectSideRandom(RectSideRandom side) {
    // The number is cast straight to a side, so both enums must number the four sides alike from 0
    // to 3.
    if (static_cast<int>(side) > 3) return static_cast<RectSide>(Engine::Random::Range(0, 4));
    return static_cast<RectSide>(side);
}

FourDirection SpawnSides::FindFourDirectionByRectSide(RectSide side) {
    switch (side) {
    case RectSide::Top:
        return FourDirection::Down;
    case RectSide::Bottom:
        return FourDirection::Up;
    case RectSide::Left:
        return FourDirection::Right;
    case RectSide::Right:
        return FourDirection::Left;
    }
    return FourDirection::None;
}

float SpawnSides::FindSpawnZPosition(int depthIndex) {
    // In 2D a higher index gives a lower z: index 3 with a spacing of 0.5 gives -1.5.
    return Level::Is2D() ? -static_cast<float>(depthIndex) * Level::SpaceBetweenIndices() : 0.0f;
}

Engine::Vector3 SpawnSides::FindSpawnPosition(const IRandomPositionSpawnable& spawnable, RectSide side) {
    // A random position is drawn anew on each call, so two calls may differ.
    float ratio =
        spawnable.IsRandomSpawnPosition()
            ? Engine::Random::Range(spawnable.MinRandomSpawnPosition(), spawnable.MaxRandomSpawnPosition())
            : spawnable.SpawnPosition();
    return FindSpawnPosition(spawnable.DepthIndex(), spawnable.SpawnSideOffset(), side, ratio);
}

Engine::Vector3 SpawnSides::FindSpawnPosition(int depthIndex, float offset, RectSide side, float ratio) {
    Engine::Rect r = PlayField::Instance() ? PlayField::Instance()->Boundary() : Engine::Rect{};
    float z = FindSpawnZPosition(depthIndex);
    switch (side) {
    case RectSide::Top:
        // With x from -4 to 4, a top of 6, an offset of 1 and a ratio of 0.25, the point is (-2,
        // 7).
        return {LerpClamped(r.xMin(), r.xMax(), ratio), r.yMax() + offset, z};
    case RectSide::Bottom:
        return {LerpClamped(r.xMin(), r.xMax(), ratio), r.yMin() - offset, z};
    case RectSide::Left:
        return {r.xMin() - offset, LerpClamped(r.yMin(), r.yMax(), ratio), z};
    case RectSide::Right:
        return {r.xMax() + offset, LerpClamped(r.yMin(), r.yMax(), ratio), z};
    }
    return {0, 0, z};
}

} // namespace Orvane
