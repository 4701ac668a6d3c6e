// One layer of background objects: which templates drift behind the play, how often, from which side of
// the play field, how fast, how big and how they spin. Edited in the scene, inside the spawner.
#pragma once
#include "platform/content/Assets.h"
#include "platform/base/Math.h"
#include "platform/scene/Object.h"
#include "spawning/IRandomPositionSpawnable.h"

#include <string>
#include <vector>

namespace Engine {
class Fields;
class GameObject;
} // namespace Engine

namespace Orvane {

class BackgroundObjectsLayer : public IRandomPositionSpawnable {
public:
    void Reflect(Engine::Fields& f);

    int DepthIndex() const override { return depthIndex; }
    RectSideRandom SpawnSide() const override { return spawnSide; }
    float SpawnSideOffset() const override { return spawnSideOffset; }
    float SpawnPosition() const override { return spawnPosition; }
    bool IsRandomSpawnPosition() const override { return isRandomSpawnPosition; }
    float MinRandomSpawnPosition() const override { return minRandomSpawnPosition; }
    float MaxRandomSpawnPosition() const override { return maxRandomSpawnPosition; }

    std::string LayerName;
    // Order matters when spawning in turn. The prefab's name is part of its pool key, so two
    // templates of one name in a layer share a key.
    std::vector<Engine::PrefabRef> Templates;
    bool IsSpawningInRandomOrder = false;
    bool IsSpawningInfinitely = false;
    // Ignored for an endless layer. The spawner's loop runs while its count is at most this value,
    // so 3 gives four spawn attempts.
    int SpawnCount = 0;
    // Applies to each template, not to the layer as a whole: 4 with three templates asks for three
    // queues of 4.
    int PoolLimit = 1;
    float WaitTimeBeforeFirstSpawn = 0;
    float WaitTimeBetweenSpawns = 0;
    // Chooses between the fixed wait and the random range; the wait before the first spawn is not
    // affected.
    bool IsRandomWaitTime = false;
    float MinRandomTime = 0;
    float MaxRandomTime = 0;
    Engine::Vector3 Scale{1, 1, 1};
    bool IsRandomScale = false;
    float MinRandomScale = 1;
    float MaxRandomScale = 1;
    int depthIndex = 0;
    // Values above 3 mean that a side is drawn anew for each object.
    RectSideRandom spawnSide = RectSideRandom::Top;
    float spawnSideOffset = 0;
    // Passed on as the ratio along the spawn side, unless the random range is switched on.
    float spawnPosition = 0;
    bool isRandomSpawnPosition = false;
    float minRandomSpawnPosition = 0;
    float maxRandomSpawnPosition = 0;
    float Speed = 0;
    bool IsRandomSpeed = false;
    float MinRandomSpeed = 0;
    float MaxRandomSpeed = 0;
    // Only z is applied when an object is spawned.
    Engine::Vector3 NewRotation{0, 0, 0};
    float XRotationSpeed = 0;
    float YRotationSpeed = 0;
    float ZRotationSpeed = 0;
    bool IsRandomRotationSpeed = false;
    float MinRandomRotationSpeed = 0;
    float MaxRandomRotationSpeed = 0;
    // Set by the spawner's Pool, and not part of the content.
    Engine::Ref<Engine::GameObject> BackgroundObjectsHeirarchy;
};

} // namespace Orvane
