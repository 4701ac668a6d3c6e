/*
 * Brings one enemy of a wave into play. SpawnWaveEnemy picks the routine for the wave's kind,
 * which takes a copy from the enemy pool through SpawnEnemyFromPool, finds the mover that kind
 * needs and places the copy at a side of the field or at the start of its path. Failures along the
 * way are mostly logged and come back as false, which makes the calling wave routine go on to its
 * next enemy without a delay.
 */
#include "spawning/WaveDataTools.h"

#include "movement/CurveMover.h"
#include "movement/WaypointMover.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/scene/GameObject.h"
#include "pools/EnemyPool.h"
#include "spawning/ISideSpawnable.h"
#include "spawning/SideSpawnableWaveData.h"
#include "spawning/SpawnSides.h"
#include "spawning/WaveData.h"

namespace Orvane {

namespace {
const char* EmptySlotMessage(WaveKind kind) {
    switch (kind) {
    case WaveKind::SideSpawnable:
        return "WaveDataTools: attempting to spawn an enemy from a side spanwable wave, but one of the "
               "enemies in the "
               "wave appears to be empty.";
    case WaveKind::Curve:
        return "WaveDataTools: attempting to spawn an enemy from a curve wave, but one of the enemies in the "
               "curve "
               "wave appears to be empty.";
    default:
        return "WaveDataTools: attempting to spawn an enemy from waypoint wave, but one of the enemies in "
               "the "
               "waypoint wave appears to be empty.";
    }
}

const char* NoCopyMessageTail(WaveKind kind) {
    switch (kind) {
    case WaveKind::SideSpawnable:
        return "in side spawnable wave because it was not possible to retrieve it from the pool.";
    case WaveKind::Curve:
        return ". in curve wave because it was not possible to retrieve it from the pool.";
    default:
        return "in waypoint wave because it was not possible to retrieve it from the pool.";
    }
}

// ISideSpawnable is not itself a component type, so each component is tested by cast. The first
// match wins, and child objects are not searched.
ISideSpawnable* FindSideSpawnable(Engine::GameObject& object) {
    for (const auto& c : object.Components())
        if (auto* s = dynamic_cast<ISideSpawnable*>(c.get())) return s;
    return nullptr;
}

// Curve and waypoint enemies start on the first point of their path, at the wave's depth.
template <class PathMoverType>
bool PlaceOnPath(const WaveData& data, int index, const char* moverWords) {
    Engine::GameObject* copy = WaveDataTools::SpawnEnemyFromPool(data, index);
    if (!copy) return false;
    // One depth goes to both the mover and the transform, so the two agree from the start.
    float z = SpawnSides::FindSpawnZPosition(data.DepthIndex());
    auto* mover = copy->GetComponent<PathMoverType>();
    if (!mover) {
        Engine::Log::Write(
            std::string("Spawner: Was unable to access the the ") + moverWords +
            " of enemy: " + copy->Name() + ".  A " + (data.Kind() == WaveKind::Curve ? "curve" : "waypoint") +
            " wave requires an Enemy which uses a " + moverWords + ". Have you modified the script somehow?");
        return false;
    }
    mover->ZPos = z;
    // The path supplies only x and y; z comes from the wave.
    Engine::Vector2 first = mover->StartPosition();
    copy->transform.SetPosition({first.x, first.y, z});
    return true;
}
} // namespace

Engine::GameObject* WaveDataTools::SpawnEnemyFromPool(const WaveData& waveData, int index) {
    auto templates = waveData.EnemyTemplates();
    int count = static_cast<int>(templates.size());
    int chosen = 0;
    // A random order ignores the index passed in and may pick the same template several times
    // running.
    if (waveData.IsSpawningEnemiesInRandomOrder())
        chosen = count > 0 ? Engine::Random::Range(0, count) : 0;
    else
        chosen = index < count ? index : 0;
    // With no templates, chosen is 0 and count is 0, so the first test stops the lookup before it
    // reads past the end.
    if (chosen >= count || !templates[static_cast<std::size_t>(chosen)]) {
        Engine::Log::Write(EmptySlotMessage(waveData.Kind()));
        return nullptr;
    }
    const std::string& name = templates[static_cast<std::size_t>(chosen)].Name();
    EnemyPool* pool = EnemyPool::Instance();
    // The template's name is the key the pool is asked for. A missing pool and a pool that returns
    // nothing end in the same log line.
    Engine::GameObject* copy = pool ? pool->Spawn(name) : nullptr;
    if (!copy)
        Engine::Log::Write("WaveDataTools: was unable to spawn enemy: " + name +
                           NoCopyMessageTail(waveData.Kind()));
    return copy;
}

bool WaveDataTools::SpawnSideSpawnableWaveEnemy(const WaveData& data, int index) {
    // The side and the placement values exist only on this kind, so another kind is turned away
    // before a copy is taken from the pool.
    const auto* side = dynamic_cast<const SideSpawnableWaveData*>(&data);
    if (!side) return false;
    Engine::GameObject* copy = SpawnEnemyFromPool(data, index);
    if (!copy) return false;
    ISideSpawnable* mover = FindSideSpawnable(*copy);
    if (!mover) {
        Engine::Log::Write(
            "Spawner: Was unable to access the side spawnable mover of enemy: " + copy->Name() +
            ".  A sidespawnable wave requires an Enemy which uses a mover with a side spawnable "
            "interface, namely: simpleMover, AImover, magnetMoverSideSpawnable, "
            "MissileMoversideSpawnable. Have you used a mover which doesn't use a side spawnable "
            "interface with a side spawnable wave?");
        return false;
    }
    // Resolved once and used for both direction and position. Drawing a random side twice could
    // place an enemy at the top while it heads right.
    RectSide rectSide = SpawnSides::FindRectSideFromRectSideRandom(side->SpawnSide());
    mover->SetInitialDirection(SpawnSides::FindFourDirectionByRectSide(rectSide));
    // The wave data itself supplies the depth, the offset and the fixed or random place along the
    // side.
    copy->transform.SetPosition(SpawnSides::FindSpawnPosition(*side, rectSide));
    return true;
}

bool WaveDataTools::SpawnCurveWaveEnemy(const WaveData& data, int index) {
    // The words only fill in the log message; the template argument decides which mover is looked
    // for.
    return PlaceOnPath<CurveMover>(data, index, "curve mover");
}

bool WaveDataTools::SpawnWaypointWaveEnemy(const WaveData& data, int index) {
    return PlaceOnPath<WaypointMover>(data, index, "waypoint mover");
}

// True means an enemy was spawned and placed, which lets the wave routine move on to the next
// template and wait its delay.
bool WaveDataTools::SpawnWaveEnemy(const WaveData& data, int index) {
    switch (data.Kind()) {
    case WaveKind::SideSpawnable:
        return SpawnSideSpawnableWaveEnemy(data, index);
    case WaveKind::Curve:
        return SpawnCurveWaveEnemy(data, index);
    case WaveKind::Waypoint:
        return SpawnWaypointWaveEnemy(data, index);
    }
    // Reached only by a value outside the three kinds, which then counts as a failed spawn.
    return false;
}

} // namespace Orvane
