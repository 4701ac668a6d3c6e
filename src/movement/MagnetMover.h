// Drifts the way non-player objects face until the player comes within the magnet radius, then flies
// straight at the player at the magnet speed (coins and pickups that come to the ship).
//
// The direction uses the radius decision of the previous frame, so the turn toward the player shows one
// frame after the player comes within reach.
#pragma once
#include "movement/MoverTracking.h"

namespace Orvane {

class MagnetMover : public MoverTracking {
    ENGINE_COMPONENT(MagnetMover)
public:
    void Reflect(Engine::Fields& f) override;
    void Update() override;

    bool IsWithinMagnetRadius() const { return isWithinMagnetRadius; }

protected:
    void FindCurrentDirection() override;
    virtual void UpdateSpeedAndIfIsWithinMagentRadius();
    // Where the mover drifts while outside the radius.
    virtual Engine::Vector2 DriftDirection() const;

    float magnetSpeed = 0;
    float magnetRadius = 0;
    bool isWithinMagnetRadius = false;
};

} // namespace Orvane
