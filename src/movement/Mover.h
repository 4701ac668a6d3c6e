// The base of every mover: each frame it picks a direction, moves its object along it at its current speed
// and announces when it starts or stops moving.
//
// The stored speed excludes the difficulty factor, which is applied on every read, so a change of difficulty
// takes effect at once and is never folded in twice.
#pragma once
#include "core/ChangingBool.h"
#include "core/CoreDelegate.h"
#include "core/EventEnums.h"
#include "movement/Directions.h"
#include "platform/scene/Component.h"

namespace Orvane {

class Mover : public Engine::Component {
public:
    CoreEvent OnMoverStateChange;

    void Reflect(Engine::Fields& f) override;
    void Awake() override;
    void Update() override;

    float Speed() const { return speed; }
    // The stored speed times the difficulty factor.
    virtual float CurrentSpeed() const;
    virtual void SetCurrentSpeed(float value) { currentSpeed = value; }
    MoverState CurrentMoverState() const { return changingMoverState.Current(); }

    HorizontalDirection CurrentHorizontalDirection() const;
    VerticalDirection CurrentVerticalDirection() const;
    FourDirection CurrentFourDirection() const;
    EightDirection CurrentEightDirection() const;

    Engine::Vector2 CurrentDirection{};
    Engine::Vector2 DisplacementInLastFrame{};

protected:
    virtual void FindCurrentDirection() = 0;
    virtual void Move();
    virtual void SetCurrentMoverState();

    float speed = 0;
    float currentSpeed = 0;

private:
    void RaiseOnMoverStateChange();
    ChangingState<MoverState> changingMoverState;
};

} // namespace Orvane
