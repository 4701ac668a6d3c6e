// A mover that can turn its object to look along its direction of travel, through the object's rotation
// manager. A pooled copy gets its start rotation back when it leaves play.
#pragma once
#include "movement/IRotatable.h"
#include "movement/Mover.h"

namespace Orvane {

class MoverRotatableOnZ : public Mover, public IRotatable {
public:
    void Reflect(Engine::Fields& f) override;
    void Awake() override;
    void OnDisable() override;

    // The angle the artwork faces when unrotated.
    virtual float FacingAngle() const;
    // Ignores the angle passed in: the object faces its direction of travel.
    float EditRotation(float angle) override;
    bool IsFollowingDirection() const { return isFollowingDirection; }

protected:
    virtual void SubscribeToRotationManagerOnZ();

    bool isFollowingDirection = false;
    float startRotation = 0;
};

} // namespace Orvane
