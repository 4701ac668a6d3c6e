/*
 * Turns a chosen direction into movement. Update asks the subclass for CurrentDirection, Move
 * scales it into DisplacementInLastFrame, and the state check reads that displacement, so the
 * three calls depend on their order. The direction getters read the same CurrentDirection but
 * report None while the speed is zero.
 */
#include "movement/Mover.h"

#include "core/EventArgs.h"
#include "level/CurrentMultiplier.h"
#include "platform/content/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace Orvane {

void Mover::Reflect(Engine::Fields& f) {
    f.Field("speed", speed);
    // A negative speed would fly the object against its own CurrentDirection.
    if (f.Loading()) speed = std::max(speed, 0.0f);
}

void Mover::Awake() {
    // Uses the virtual setter, so PlayerMover's clamp covers the starting speed too.
    SetCurrentSpeed(speed);
    changingMoverState.OnStateChange.Subscribe(Action::Bind<&Mover::RaiseOnMoverStateChange>(this));
}

void Mover::Update() {
    FindCurrentDirection();
    Move();
    SetCurrentMoverState();
}

float Mover::CurrentSpeed() const {
    return currentSpeed * CurrentMultiplier::EnemiesSpeedMultiplier();
}

void Mover::Move() {
    // Direction (1, 0) at speed 6 over a 0.02 s frame gives a displacement of (0.12, 0).
    DisplacementInLastFrame = CurrentDirection * (CurrentSpeed() * Engine::Time::deltaTime());
    transform().Translate({DisplacementInLastFrame.x, DisplacementInLastFrame.y, 0});
}

// Judges by displacement, not speed, so a mover with a speed but a zero direction counts as not
// moving.
void Mover::SetCurrentMoverState() {
    changingMoverState.SetCurrent(Directions::IsZero(DisplacementInLastFrame) ? MoverState::NotMoving
                                                                              : MoverState::Moving);
}

void Mover::RaiseOnMoverStateChange() {
    RaiseWith<MoverChangeArgs>(OnMoverStateChange, changingMoverState.Current());
}

HorizontalDirection Mover::CurrentHorizontalDirection() const {
    return CurrentSpeed() == 0 ? HorizontalDirection::None
                               : Directions::VectorToHorizontalDirection(CurrentDirection);
}
VerticalDirection Mover::CurrentVerticalDirection() const {
    return CurrentSpeed() == 0 ? VerticalDirection::None
                               : Directions::VectorToVerticalDirection(CurrentDirection);
}
FourDirection Mover::CurrentFourDirection() const {
    return CurrentSpeed() == 0 ? FourDirection::None : Directions::VectorToFourDirection(CurrentDirection);
}
EightDirection Mover::CurrentEightDirection() const {
    return CurrentSpeed() == 0 ? EightDirection::None : Directions::VectorToEightDirection(CurrentDirection);
}

} // namespace Orvane
