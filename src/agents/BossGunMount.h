// Turns the gun of a boss part: towards the player's ship at a limited turn rate (aimed bursts), or
// round and round (rotating spreads), or sweeping to and fro across an arc.
//
// The gun fires along its object's turn when its weapon uses the nested rotation, so turning this object
// is all it takes to aim the part's fire. Artwork and the default fire point down, so a turn of 0 fires
// straight down.
#pragma once
#include "platform/scene/Component.h"

namespace Orvane {

class BossGunMount : public Engine::Component {
    ENGINE_COMPONENT(BossGunMount)
public:
    void Reflect(Engine::Fields& f) override;
    void OnEnable() override;
    void Update() override;

private:
    bool isAimingAtPlayer = true;
    float turnSpeed = 120;
    float spinSpeed = 0;
    float sweepArc = 0;
    float sweepPeriod = 3;
    float time = 0;
};

} // namespace Orvane
