// A wave whose enemies appear just outside one side of the play field and fly in.
#pragma once
#include "spawning/IRandomPositionSpawnable.h"
#include "spawning/WaveData.h"

namespace Orvane {

// One object serves two roles: WaveDataTools receives it as WaveData, casts it back to this class
// and hands it to SpawnSides as the source of the position.
class SideSpawnableWaveData : public WaveData, public IRandomPositionSpawnable {
public:
    const char* TypeName() const override { return "SideSpawnableWaveData"; }
    void Reflect(Engine::Fields& f) override;
    // Must match the class, since growing and spawning choose their cast by this value.
    WaveKind Kind() const override { return WaveKind::SideSpawnable; }

    int DepthIndex() const override { return depthIndex; }
    RectSideRandom SpawnSide() const override { return spawnSide; }
    float SpawnSideOffset() const override { return spawnSideOffset; }
    float SpawnPosition() const override { return spawnPosition; }
    bool IsRandomSpawnPosition() const override { return isRandomSpawnPosition; }
    float MinRandomSpawnPosition() const override { return minRandomSpawnPosition; }
    float MaxRandomSpawnPosition() const override { return maxRandomSpawnPosition; }

    // Random is resolved anew for each enemy, so one wave can enter from several sides.
    RectSideRandom spawnSide = RectSideRandom::Top;
    float spawnSideOffset = 0;
    // A share of the side's length: 0.5 is its middle.
    float spawnPosition = 0.5f;
    bool isRandomSpawnPosition = false;
    float minRandomSpawnPosition = 0;
    float maxRandomSpawnPosition = 1;
};

} // namespace Orvane
