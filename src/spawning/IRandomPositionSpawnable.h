// Something placed just outside a side of the play field at a ratio along that side.
#pragma once
#include "spawning/SpawnSides.h"

namespace Orvane {

class IRandomPositionSpawnable {
public:
    virtual ~IRandomPositionSpawnable() = default;
    virtual int DepthIndex() const = 0;
    virtual RectSideRandom SpawnSide() const = 0;
    virtual float SpawnSideOffset() const = 0;
    virtual float SpawnPosition() const = 0;
    virtual bool IsRandomSpawnPosition() const = 0;
    virtual float MinRandomSpawnPosition() const = 0;
    virtual float MaxRandomSpawnPosition() const = 0;
};

} // namespace Orvane
